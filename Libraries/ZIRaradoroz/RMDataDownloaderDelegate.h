/*
 * Takes the end of an RMDataDownloader load: the gathered bytes, or a bare failure notice.
 */
#pragma once

#include "core/Value.h"

class RMDataDownloaderDelegate {
public:
    virtual ~RMDataDownloaderDelegate() = default;
    virtual void dataDownloaded(const core::Data& data) = 0;
    virtual void downloadFailed() = 0;
};
