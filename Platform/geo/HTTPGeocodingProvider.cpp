/*
 * Turns a coordinate into an HTTP request and the JSON reply into a placemark. reverseGeocode
 * starts the connection with a collector as its delegate; the collector gathers status and body,
 * and at the end passes parseReply's result, or an error, to the completion. The returned task
 * holds both connection and collector, so that cancelling can drop the completion as well as stop
 * the load.
 */
#include "geo/HTTPGeocodingProvider.h"

#include <cstdio>
#include <cstdlib>

#include "core/CompletionHandler.h"
#include "core/JSON.h"
#include "geo/GeocodingError.h"
#include "net/URLConnection.h"

namespace geo {

namespace {

// Seven decimals are about a centimetre on the ground; 52.5 becomes "52.5000000". A valid
// coordinate needs at most 12 characters.
std::string decimal(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.7f", value);
    return text;
}

// The order of the keys is the order of preference. A missing, empty or non-string value falls
// through to the next key, so an empty "city" still lets "town" answer; with no match the result
// is empty.
std::string firstString(const core::Value& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const core::Value* value = object.find(key);
        if (value && value->asString() && !value->asString()->empty()) return *value->asString();
    }
    return {};
}

std::string upper(std::string text) {
    for (char& c : text) {
        // Changes ASCII letters only, whatever the locale; "de" becomes "DE" and the bytes of
        // other characters stay as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Takes a JSON number or a string holding one, so 52.5 and "52.5" read alike. The whole string
// must parse: "52.5x" gives nullopt.
std::optional<double> number(const core::Value& object, const char* key) {
    const core::Value* value = object.find(key);
    if (!value) return std::nullopt;
    if (auto real = value->asDouble()) return real;
    if (const std::string* text = value->asString()) {
        char* end = nullptr;
        double parsed = std::strtod(text->c_str(), &end);
        if (!text->empty() && *end == '\0') return parsed;
    }
    return std::nullopt;
}

// Collects one reply and hands it over once, then lets go of the completion.
class ReplyCollector : public net::URLConnectionDelegate {
public:
    ReplyCollector(Coordinate coordinate, ReverseGeocodingProvider::Completion completion)
        : coordinate_(coordinate), completion_(std::move(completion)) {}

    void connectionDidReceiveResponse(net::URLConnection&, const net::URLResponse& response) override {
        status_ = response.statusCode();
    }
    void connectionDidReceiveData(net::URLConnection& connection, const core::Data& data) override {
        // Checked before appending, so the body never grows past the limit; a reply of exactly
        // 1,048,576 bytes still passes.
        if (body_.size() + data.size() > HTTPGeocodingProvider::kMaxReplyBytes) {
            connection.cancel();
            finish(GeocodingError::make(GeocodingError::BadReply, "reply too large"));
            return;
        }
        body_.append(data.begin(), data.end());
    }
    void connectionDidFinishLoading(net::URLConnection&) override {
        // Only 200 is parsed. Without a response the status is still 0 and ends as a network error
        // too.
        if (status_ != 200) {
            finish(GeocodingError::make(GeocodingError::Network, "status " + std::to_string(status_)));
        } else {
            finish(HTTPGeocodingProvider::parseReply(body_, coordinate_));
        }
    }
    void connectionDidFailWithError(net::URLConnection&, const core::Error& error) override {
        finish(GeocodingError::make(GeocodingError::Network, error.localizedDescription()));
    }

    void drop() { completion_.drop(); }

private:
    void finish(const ReverseGeocodingProvider::Result& result) {
        // Moved to a local before the call, so the collector has already given the completion up
        // while it runs.
        auto completion = std::move(completion_);
        if (completion) completion(result);
    }

    Coordinate coordinate_;
    ReverseGeocodingProvider::Completion completion_;
    std::string body_;
    int status_ = 0;
};

class ConnectionTask : public GeocodingTask {
public:
    ConnectionTask(std::shared_ptr<net::URLConnection> connection, std::shared_ptr<ReplyCollector> collector)
        : connection_(std::move(connection)), collector_(std::move(collector)) {}
    void cancel() override {
        // The completion goes first, so nothing the connection reports while it is being cancelled
        // can reach it.
        collector_->drop();
        connection_->cancel();
    }

private:
    std::shared_ptr<net::URLConnection> connection_;
    std::shared_ptr<ReplyCollector> collector_;
};

}  // namespace

HTTPGeocodingProvider::HTTPGeocodingProvider(core::URL endpoint, core::TimeInterval timeout)
    : endpoint_(std::move(endpoint)), timeout_(timeout) {}

std::string HTTPGeocodingProvider::requestURL(Coordinate coordinate) const {
    std::string url = endpoint_.absoluteString();
    // A fragment has to go first, or the parameters would be appended behind it and not count as
    // query. An endpoint ending in "reverse?a=1#top" becomes "reverse?a=1&format=jsonv2" and so
    // on.
    if (auto hash = url.find('#'); hash != std::string::npos) url.erase(hash);
    url += endpoint_.query() ? "&" : "?";
    url += "format=jsonv2&addressdetails=1&lat=" + decimal(coordinate.latitude) + "&lon=" + decimal(coordinate.longitude);
    return url;
}

ReverseGeocodingProvider::Result HTTPGeocodingProvider::parseReply(std::string_view body, Coordinate requested) {
    auto json = core::JSON::read(body);
    if (!json || !json->asDictionary()) return GeocodingError::make(GeocodingError::BadReply);
    // Tested before the address, as an error reply without one would otherwise count as
    // unreadable. The key's presence is enough, whatever its value.
    if (json->find("error")) return GeocodingError::make(GeocodingError::NoResult);
    const core::Value* address = json->find("address");
    if (!address || !address->asDictionary()) return GeocodingError::make(GeocodingError::BadReply);

    Placemark placemark;
    placemark.coordinate = requested;
    auto latitude = number(*json, "lat");
    auto longitude = number(*json, "lon");
    // The service's own position replaces the requested one only when both numbers are there and
    // valid; half a pair is ignored.
    if (latitude && longitude && Coordinate{*latitude, *longitude}.isValid()) placemark.coordinate = {*latitude, *longitude};
    // Address parts that are not found stay empty and do not fail the reply.
    placemark.thoroughfare = firstString(*address, {"road", "pedestrian", "footway", "cycleway", "path", "square"});
    placemark.subThoroughfare = firstString(*address, {"house_number"});
    placemark.postalCode = firstString(*address, {"postcode"});
    placemark.locality = firstString(*address, {"city", "town", "village", "hamlet"});
    placemark.subAdministrativeArea = firstString(*address, {"municipality", "county"});
    placemark.administrativeArea = firstString(*address, {"state", "region"});
    placemark.country = firstString(*address, {"country"});
    placemark.countryCode = upper(firstString(*address, {"country_code"}));
    return placemark;
}

std::shared_ptr<GeocodingTask> HTTPGeocodingProvider::reverseGeocode(Coordinate coordinate, Completion completion) {
    auto collector = std::make_shared<ReplyCollector>(coordinate, std::move(completion));
    auto request = net::URLRequest::withURLString(requestURL(coordinate), timeout_);
    request.setValueForHTTPHeaderField("application/json", "Accept");
    // The connection gets a copy of the pointer, since the task below needs the same collector.
    auto connection = net::URLConnection::start(std::move(request), collector);
    return std::make_shared<ConnectionTask>(std::move(connection), std::move(collector));
}

}  // namespace geo
