#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/URL.h"
#include "core/Value.h"
#include "net/URLConnection.h"

namespace analytics {

// Posts one batch of records as JSON to an endpoint on the main run loop and reports
// once whether the server took it (a 2xx status). One batch at a time.
class BatchUploader {
public:
    using Completion = std::function<void(bool accepted)>;

    static constexpr double kTimeout = 30.0;

    BatchUploader() = default;
    ~BatchUploader();
    BatchUploader(const BatchUploader&) = delete;
    BatchUploader& operator=(const BatchUploader&) = delete;

    // The body: {"account": <account>, "records": [...]}. Answers false (and reports
    // nothing) while another batch is in flight or when a record has no JSON form.
    bool upload(const core::URL& endpoint, const std::string& account, const core::Value::Array& records,
                Completion completion);
    bool isUploading() const { return connection_ != nullptr; }
    void cancel();

private:
    class Receiver;
    void finish(bool accepted);

    std::shared_ptr<net::URLConnection> connection_;
    std::shared_ptr<Receiver> receiver_;
    Completion completion_;
};

}  // namespace analytics
