/*
 * Runs one address look-up at a time through a provider and passes its outcome to a weakly held
 * delegate. A non-null task_ marks a running look-up: start() sets it, and cancel() and finish()
 * clear it. When create() is given no provider, the default is the installed one, then an HTTP one
 * for the endpoint in the environment, then one that just fails.
 */
#include "geo/ReverseGeocoder.h"

#include <cstdlib>
#include <mutex>

#include "core/RunLoop.h"
#include "geo/GeocodingError.h"
#include "geo/HTTPGeocodingProvider.h"
#include "geo/PendingGeocodingTask.h"

namespace geo {

namespace {

class UnavailableGeocodingProvider : public ReverseGeocodingProvider {
public:
    std::shared_ptr<GeocodingTask> reverseGeocode(Coordinate, Completion completion) override {
        auto task = std::make_shared<PendingGeocodingTask>(std::move(completion));
        // Posted to the main queue, as the completion must not run inside reverseGeocode(). The
        // closure keeps the task alive until then.
        core::dispatchMain([task] { task->finish(GeocodingError::make(GeocodingError::Unavailable)); });
        return task;
    }
};

// Guards installedProvider(). Both are function statics, so they are built on first use whatever
// the order of static initialisation.
std::mutex& providerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<ReverseGeocodingProvider>& installedProvider() {
    static std::shared_ptr<ReverseGeocodingProvider> provider;
    return provider;
}

}  // namespace

std::shared_ptr<ReverseGeocodingProvider> ReverseGeocoder::defaultProvider() {
    {
        std::lock_guard lock(providerMutex());
        if (installedProvider()) return installedProvider();
    }
    // An unset, empty or unparsable value falls through to the unavailable provider. What is made
    // here is not stored, so each such call makes a new provider.
    if (const char* endpoint = std::getenv("SOLVRA_GEOCODER"); endpoint && *endpoint) {
        if (auto url = core::URL::parse(endpoint)) return std::make_shared<HTTPGeocodingProvider>(*url);
    }
    return std::make_shared<UnavailableGeocodingProvider>();
}

void ReverseGeocoder::setDefaultProvider(std::shared_ptr<ReverseGeocodingProvider> provider) {
    std::lock_guard lock(providerMutex());
    installedProvider() = std::move(provider);
}

std::shared_ptr<ReverseGeocoder> ReverseGeocoder::create(Coordinate coordinate,
                                                         std::shared_ptr<ReverseGeocodingProvider> provider) {
    return std::shared_ptr<ReverseGeocoder>(
        new ReverseGeocoder(coordinate, provider ? std::move(provider) : defaultProvider()));
}

ReverseGeocoder::ReverseGeocoder(Coordinate coordinate, std::shared_ptr<ReverseGeocodingProvider> provider)
    : coordinate_(coordinate), provider_(std::move(provider)) {}

ReverseGeocoder::~ReverseGeocoder() { cancel(); }

void ReverseGeocoder::start() {
    if (task_) return;
    // The completion holds the geocoder weakly, so a running look-up does not keep it alive.
    // weak_from_this() needs a shared owner, which create() provides.
    std::weak_ptr<ReverseGeocoder> weakSelf = weak_from_this();
    task_ = provider_->reverseGeocode(coordinate_, [weakSelf](const ReverseGeocodingProvider::Result& result) {
        if (auto self = weakSelf.lock()) self->finish(result);
    });
}

void ReverseGeocoder::cancel() {
    if (!task_) return;
    task_->cancel();
    task_.reset();
}

void ReverseGeocoder::finish(const ReverseGeocodingProvider::Result& result) {
    // No task means the look-up was cancelled, and the delegate must then hear nothing.
    if (!task_) return;
    // Cleared before the delegate is called, so isQuerying() is already false there and the
    // delegate may call start() again.
    task_.reset();
    auto delegate = delegate_.lock();
    if (result) {
        placemark_ = *result;
        if (delegate) delegate->reverseGeocoderDidFindPlacemark(*this, *result);
    } else if (delegate) {
        delegate->reverseGeocoderDidFailWithError(*this, result.error());
    }
}

}  // namespace geo
