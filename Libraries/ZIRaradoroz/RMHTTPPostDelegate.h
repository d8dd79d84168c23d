/*
 * Hears whether a post was answered with 200; both calls default to doing nothing.
 */
#pragma once

class RMHTTPPostDelegate {
public:
    virtual ~RMHTTPPostDelegate() = default;
    virtual void postSuccess() {}
    virtual void postFailed() {}
};
