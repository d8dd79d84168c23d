#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Result.h"
#include "core/NotificationCenter.h"
#include "store/FetchRequest.h"
#include "store/IndexPath.h"
#include "store/ManagedObject.h"
#include "store/ManagedObjectContext.h"

namespace store {

class FetchedResultsController;

// One section of the results: the objects that share the section key path's value.
struct FetchedResultsSection {
    std::string name;  // the section value's text ("" without a section key path or for null)
    size_t numberOfObjects = 0;
    size_t offset = 0;  // index of the first object in fetchedObjects()
};

class FetchedResultsControllerDelegate {
public:
    enum class ChangeType { Insert = 1, Delete = 2, Move = 3, Update = 4 };

    virtual ~FetchedResultsControllerDelegate() = default;
    virtual void controllerWillChangeContent(FetchedResultsController&) {}
    virtual void controllerDidChangeSection(FetchedResultsController&, const FetchedResultsSection&, size_t /*index*/,
                                            ChangeType) {}
    // indexPath is the old position (delete, move, update), newIndexPath the new one
    // (insert, move, update).
    virtual void controllerDidChangeObject(FetchedResultsController&, const std::shared_ptr<ManagedObject>&,
                                           std::optional<IndexPath> /*indexPath*/, ChangeType,
                                           std::optional<IndexPath> /*newIndexPath*/) {}
    virtual void controllerDidChangeContent(FetchedResultsController&) {}
};

// Keeps the results of a fetch request in sections and reports how they change, for the
// context's own unsaved changes (as the context reports them, at the end of a run-loop turn
// on the main thread) and for saves merged into it. The callbacks come in the order
// will-change, sections, objects, did-change, and the controller already holds the new
// results while they run. With a section key path the sort descriptors must sort by it first.
class FetchedResultsController {
public:
    FetchedResultsController(FetchRequest request, std::shared_ptr<ManagedObjectContext> context,
                             std::string sectionNameKeyPath = {}, std::string cacheName = {});
    ~FetchedResultsController();
    FetchedResultsController(const FetchedResultsController&) = delete;
    FetchedResultsController& operator=(const FetchedResultsController&) = delete;

    // Drops the named cache (every cache when the name is empty).
    static void deleteCacheWithName(const std::string& name);

    const FetchRequest& fetchRequest() const { return request_; }
    const std::shared_ptr<ManagedObjectContext>& managedObjectContext() const { return context_; }
    const std::string& sectionNameKeyPath() const { return sectionNameKeyPath_; }
    const std::string& cacheName() const { return cacheName_; }
    void setDelegate(std::weak_ptr<FetchedResultsControllerDelegate> delegate);

    // Fetches and starts tracking changes; an error when the fetch fails (the results are
    // then empty).
    core::Result<void> performFetch();

    const std::vector<std::shared_ptr<ManagedObject>>& fetchedObjects() const { return objects_; }
    const std::vector<FetchedResultsSection>& sections() const { return sections_; }
    std::shared_ptr<ManagedObject> objectAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForObject(const std::shared_ptr<ManagedObject>& object) const;

private:
    void contextDidChange(const core::Notification& notification);
    std::vector<FetchedResultsSection> sectionsFor(const std::vector<std::shared_ptr<ManagedObject>>& objects) const;
    std::string sectionName(const ManagedObject& object) const;
    void remember() const;

    FetchRequest request_;
    std::shared_ptr<ManagedObjectContext> context_;
    std::string sectionNameKeyPath_;
    std::string cacheName_;
    std::weak_ptr<FetchedResultsControllerDelegate> delegate_;
    std::vector<std::shared_ptr<ManagedObject>> objects_;
    std::vector<FetchedResultsSection> sections_;
    core::ObserverToken observer_;
};

}  // namespace store
