/*
 * Keeps the locator's places and filters and refreshes the places from a list of feeds. An update
 * goes through each source in turn: a conditional fetch may replace the stored file, then that
 * file is read into a list local to the background thread. The main thread touches the published
 * list only in two queued turns, one that empties it and one that installs the result. Filters do
 * not alter the list; filteredAnnotations applies them on request.
 */
#include "MapAnnotationModel.h"

#include "LocationFeedValidators.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "MapAnnotationParser.h"
#include "ServiceLocation.h"
#include "core/FileManager.h"
#include "core/RunLoop.h"
#include "core/Substrings.h"
#include "core/Thread.h"
#include "core/UserDefaults.h"
#include "net/URLConnection.h"
#include "xml/Document.h"

namespace {

struct FilterKind {
    const char* key;
    const char* className;
    bool selected;
};

// Each key serves twice, as the localisation key of the filter's name and as the entry its state
// is saved under, so renaming one loses the user's saved choice.
constexpr FilterKind kFilterKinds[] = {
    {"AnnotationFilterBranch", "Branch", true},
    {"AnnotationFilterAtm", "AutomatedTellerMachine", false},
    {"AnnotationFilterInStore", "InStoreBankingOutlet", false},
    {"AnnotationFilterProperty", "SolvraProperty", false},
    {"AnnotationFilterInsurance", "TUVInsurance", false},
};

// Decides whether a reply may replace the stored file. A 304 reply falls outside 200 to 299, so an
// unchanged feed keeps the file it has.
bool isStorable(const std::string& path, const net::URLLoadResult& result) {
    const int status = result.statusCode();
    if (!result.succeeded() || status < 200 || status > 299 || result.data.empty()) return false;
    // A feature-collection file that is not even well-formed would only hide the last good one.
    if (core::hasSuffix(path, ".xml")) {
        std::string_view bytes(reinterpret_cast<const char*>(result.data.data()), result.data.size());
        return xml::Document::parse(bytes).document != nullptr;
    }
    // Other endings, ".csv" included, are accepted on status and a non-empty body alone.
    return true;
}

}  // namespace

MapAnnotationModel::MapAnnotationModel() : filters_(annotationFilters()) {
    annotationSourceURLs_.reserve(3);
    annotationSourceFileNames_.reserve(3);
    // Runs after the defaults are in place, so a kind missing from the saved settings keeps its
    // default.
    loadFilterSettings();
}

MapAnnotationModel::Filters MapAnnotationModel::annotationFilters() {
    Filters filters;
    for (const FilterKind& kind : kFilterKinds) {
        auto filter = std::make_shared<MapAnnotationFilter>();
        filter->setKey(kind.key);
        filter->setName(RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(kind.key));
        filter->setSelected(kind.selected);
        filter->setPredicate(MapAnnotationFilter::classNameContains(kind.className));
        filters.push_back(std::move(filter));
    }
    return filters;
}

void MapAnnotationModel::setFilters(Filters filters) {
    filters_ = std::move(filters);
    notifyDelegate(&MapAnnotationDelegate::didUpdateAnnotations);
}

// With no filter selected the result is empty, not the whole list. A place that two filters match
// is added once, because the inner loop stops at the first match.
MapAnnotationModel::Locations MapAnnotationModel::filteredAnnotations() const {
    std::vector<const MapAnnotationFilter::Predicate*> predicates;
    for (const auto& filter : filters_) {
        // A filter without a predicate is passed over, since calling an empty std::function
        // throws. The pointers stay valid because filters_ does not change during the call.
        if (filter && filter->selected() && filter->predicate()) predicates.push_back(&filter->predicate());
    }
    Locations shown;
    for (const auto& location : annotations_) {
        for (const auto* predicate : predicates) {
            if ((*predicate)(*location)) {
                shown.push_back(location);
                break;
            }
        }
    }
    return shown;
}

void MapAnnotationModel::loadFilterSettings() {
    auto saved = core::UserDefaults::standard()->dictionaryForKey(kFilterSettingsKey);
    if (!saved) return;
    for (const auto& filter : filters_) {
        auto found = saved->find(filter->key());
        if (found == saved->end()) continue;
        if (auto selected = found->second.asBool()) filter->setSelected(*selected);
    }
}

void MapAnnotationModel::saveFilterSettings() {
    core::Value::Dictionary states;
    for (const auto& filter : filters_) states[filter->key()] = filter->selected();
    auto defaults = core::UserDefaults::standard();
    defaults->setDictionary(states, kFilterSettingsKey);
    defaults->synchronize();
    // Changing a filter's selected flag tells nobody by itself; saving is what announces it.
    notifyDelegate(&MapAnnotationDelegate::didUpdateAnnotations);
}

void MapAnnotationModel::notifyDelegate(void (MapAnnotationDelegate::*message)()) {
    // The message goes to whoever is the delegate at the time of this call, and is dropped if that
    // object is gone when the turn runs.
    core::dispatchMain([weakDelegate = delegate_, message] {
        if (auto delegate = weakDelegate.lock()) ((*delegate).*message)();
    });
}

// The two lists run in parallel, URL i belonging to file name i. Add sources before an update
// starts, because updateAnnotations walks both lists on its own thread without a lock.
void MapAnnotationModel::appendAnnotationSourceURL(const core::URL& url, const std::string& fileName) {
    annotationSourceURLs_.push_back(url);
    annotationSourceFileNames_.push_back(fileName);
}

void MapAnnotationModel::updateAnnotations() {
    // Queued turns hold the model weakly and so do not prolong its life. The model has to be owned
    // by a shared_ptr, or this pointer is empty and nothing is published.
    std::weak_ptr<MapAnnotationModel> weakSelf = weak_from_this();
    // One main-thread turn tells the start and empties the list, so nothing runs between them.
    core::dispatchMain([weakSelf, weakDelegate = delegate_] {
        if (auto delegate = weakDelegate.lock()) delegate->didStartUpdatingAnnotations();
        if (auto self = weakSelf.lock()) self->annotations_ = {};
    });

    Locations locations;
    const std::string documents = core::FileManager::documentsDirectory();
    for (std::size_t index = 0; index < annotationSourceURLs_.size(); ++index) {
        // A cancel noticed here leaves the list empty: the turn queued above clears it and no
        // second turn follows.
        if (core::Thread::current()->isCancelled()) return;
        const std::string path = documents + "/" + annotationSourceFileNames_[index];
        createAnnotationFileFromUrl(annotationSourceURLs_[index], path);
        // Runs whatever the fetch brought, so a failed or unchanged download still shows the
        // places of the stored file.
        loadAnnotationsFromFile(path, locations);
    }

    // The lambda is mutable so that the captured list can be moved into the model instead of
    // copied.
    core::dispatchMain([weakSelf, locations = std::move(locations)]() mutable {
        auto self = weakSelf.lock();
        if (!self) return;
        self->annotations_ = std::move(locations);
        if (auto delegate = self->delegate_.lock()) delegate->didUpdateAnnotations();
    });
}

void MapAnnotationModel::updateHeaderFromCachedResponseForRequest(net::URLRequest& request) {
    LocationFeedValidators::addConditionalHeaders(request);
}

void MapAnnotationModel::createAnnotationFileFromUrl(const core::URL& url, const std::string& path) {
    net::URLRequest request(url, kFetchTimeout);
    request.setCachePolicy(net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData);
    // Without the stored file a "not modified" reply would leave nothing to show.
    if (core::FileManager::fileExists(path)) updateHeaderFromCachedResponseForRequest(request);

    net::URLLoadResult result = net::URLConnection::sendSynchronousRequest(request);
    if (!isStorable(path, result)) return;
    // Validators are stored only once the body is on disk; otherwise the next request could be
    // answered "not modified" for data that was never saved.
    if (core::FileManager::write(path, result.data, true)) {
        LocationFeedValidators::storeValidators(url.absoluteString(), *result.response);
    }
}

void MapAnnotationModel::loadAnnotationsFromFile(const std::string& path, Locations& locations) {
    auto parser = MapAnnotationParser::parserForFileWithPath(path);
    if (!parser) return;
    auto read = parser->parseServiceLocations();
    // Appending keeps the places in source order, an order that filteredAnnotations preserves.
    locations.insert(locations.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
}
