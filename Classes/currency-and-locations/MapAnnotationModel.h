#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/URL.h"
#include "MapAnnotationDelegate.h"
#include "MapAnnotationFilter.h"
#include "net/URLRequest.h"

class ServiceLocation;

// The data side of the locator: the feed sources, the places read from them and the
// five filters by kind of place. updateAnnotations runs on a background thread; the
// list of places is replaced, never changed in place, and only on the main thread,
// where the delegate hears every change. Filters belong to the main thread.
class MapAnnotationModel : public std::enable_shared_from_this<MapAnnotationModel> {
public:
    using Locations = std::vector<std::shared_ptr<ServiceLocation>>;
    using Filters = std::vector<std::shared_ptr<MapAnnotationFilter>>;

    static constexpr const char* kFilterSettingsKey = "filter_settings";
    static constexpr core::TimeInterval kFetchTimeout = 60.0;

    // Builds the filters with their saved states; make it with std::make_shared.
    MapAnnotationModel();

    const Locations& annotations() const { return annotations_; }
    void setAnnotations(Locations annotations) { annotations_ = std::move(annotations); }
    const Filters& filters() const { return filters_; }
    // Replaces the filters and tells the delegate; does not save.
    void setFilters(Filters filters);
    std::weak_ptr<MapAnnotationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<MapAnnotationDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<core::URL>& annotationSourceURLs() const { return annotationSourceURLs_; }
    const std::vector<std::string>& annotationSourceFileNames() const { return annotationSourceFileNames_; }

    // The five filters with their defaults: branches on, every other kind off.
    static Filters annotationFilters();
    // The places that at least one selected filter matches, in list order.
    Locations filteredAnnotations() const;
    void loadFilterSettings();
    // Saves every filter's state and tells the delegate.
    void saveFilterSettings();

    void appendAnnotationSourceURL(const core::URL& url, const std::string& fileName);
    // Fetches and reads every source in order, then publishes the new list. Blocks;
    // call it on a background thread. A cancelled thread stops between sources and
    // publishes nothing.
    void updateAnnotations();
    // Fetches the URL conditionally and stores a 2xx body atomically at the path; any
    // other outcome leaves the stored file as it was.
    void createAnnotationFileFromUrl(const core::URL& url, const std::string& path);
    void updateHeaderFromCachedResponseForRequest(net::URLRequest& request);
    // Appends the places of a stored file; nothing when no reader fits.
    void loadAnnotationsFromFile(const std::string& path, Locations& locations);

private:
    void notifyDelegate(void (MapAnnotationDelegate::*message)());

    Locations annotations_;
    Filters filters_;
    std::weak_ptr<MapAnnotationDelegate> delegate_;
    std::vector<core::URL> annotationSourceURLs_;
    std::vector<std::string> annotationSourceFileNames_;
};
