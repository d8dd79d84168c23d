/*
 * Declares one screen that its parts report back to: the class takes on five delegate interfaces,
 * so map taps, list taps, a new map type, filter changes and model updates all arrive as calls on
 * the same object. Those calls share the members at the end of the class, such as the selected map
 * type, the annotations on show and the tracking texts. Get an instance from create(), since the
 * model and its feeds are set up in initWithNibName and not by the constructor alone.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AIMapDelegate.h"
#include "AIMapSettingsDelegate.h"
#include "AIMapTableViewDelegate.h"
#include "MapAnnotationDelegate.h"
#include "MapAnnotationFilterViewDelegate.h"
#include "MapAnnotationModel.h"
#include "shell/AIAppletBaseViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "core/Thread.h"
#include "ui/Button.h"

// Forward declarations are enough here because these types appear only inside shared_ptr, which
// accepts an incomplete type. A source file that creates one or calls its members must include the
// full header.
class AIMapCurlViewController;
class AIMapTableView;
class AIMapView;
class ServiceLocationAnnotation;

// The branch locator's root: the bank's places on a map with five filter buttons, a button
// that centres on the user, and a page curl to the settings page (map, satellite, hybrid or
// list). The places start loading when the screen is made.
class AIMapViewController : public AIAppletBaseViewController,
                            public AIMapSettingsDelegate,
                            public AIMapDelegate,
                            public AIMapTableViewDelegate,
                            public MapAnnotationFilterViewDelegate,
                            public MapAnnotationDelegate {
public:
    static constexpr const char* kInterfaceName = "AIMapViewController";
    // The map type value that selects the list. Map types travel as plain int, so the compiler
    // does not catch a value out of range.
    static constexpr int kMapTypeList = 3;

    AIMapViewController();
    ~AIMapViewController() override;

    std::string className() const override { return "AIMapViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // A new screen that has registered the feeds and started loading; the registry makes it so.
    static std::shared_ptr<AIMapViewController> create();
    // Makes the model, registers the feeds and starts the refresh on a thread of its own.
    void initWithNibName();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    void closeApplet() override;

    // This and the similar accessors return a reference to the member itself, so what it shows
    // changes when the screen replaces the pointer. Copy the shared_ptr to hold on to one object,
    // and test for null, the state each pointer starts in.
    const std::shared_ptr<MapAnnotationModel>& model() const { return model_; }
    // The last refresh started.
    const std::shared_ptr<core::Thread>& refreshThread() const { return refreshThread_; }
    const std::shared_ptr<AIMapView>& mapView() const { return mapView_; }
    const std::shared_ptr<AIMapCurlViewController>& container() const { return container_; }
    const std::shared_ptr<AIMapTableView>& mapAnnotationTableView() const { return mapAnnotationTableView_; }
    const std::shared_ptr<ui::Button>& myPossitionButton() const { return myPossitionButton_; }
    // The five filter buttons in filter order.
    std::vector<std::shared_ptr<ui::Button>> filterButtons() const;
    const std::shared_ptr<ui::ActivityIndicatorView>& spinner() const { return spinner_; }
    int selectedMapType() const { return selectedMapType_; }
    const std::string& trackSubPath() const { return trackSubPath_; }
    const std::string& trackTitle() const { return trackTitle_; }

    void updateAnnotations();
    void addPartialCurlPresentationView();
    void didPressViewSettings();
    void presentSettingsViewController(bool show);
    void changeMapTypeTo(int mapType);
    void showMapList();
    void removeMapList();
    void synchFilterButtonStates();
    void didPressFilterButton(std::size_t index);
    void didPressGotoMyPostition(ui::InterfaceObject& sender);
    void showDetailForOffice(const std::shared_ptr<ServiceLocation>& office);
    void trackEventWithType(int kind, const std::string& pathEnd, const std::string& title);

    // The callbacks from the delegate interfaces start here. With override, a signature that
    // drifts from its interface fails to compile instead of silently never being called.
    void didChangeMapTypeTo(int mapType) override;
    void didSelectAnnotationFromMap(const std::shared_ptr<ServiceLocation>& office) override;
    void didViewAnnotationFromMap(const std::shared_ptr<ServiceLocation>& office) override;
    void didSelectAnnotationFromList(const std::shared_ptr<ServiceLocation>& office) override;
    void didUpdateFilters(const std::vector<std::shared_ptr<MapAnnotationFilter>>& filters) override;
    void didUpdateAnnotations() override;
    void didStartUpdatingAnnotations() override;

private:
    // Gives this screen as one of its interfaces, through a run-time cast that yields null if the
    // class does not implement it. The result shares ownership, so a child owned by this screen
    // must not store it as a shared_ptr, or neither would ever be freed.
    template <class Interface>
    std::shared_ptr<Interface> selfAs() const {
        return std::dynamic_pointer_cast<Interface>(sharedController());
    }

    std::shared_ptr<MapAnnotationModel> model_;
    std::shared_ptr<core::Thread> refreshThread_;
    std::shared_ptr<AIMapView> mapView_;
    std::shared_ptr<ui::Button> myPossitionButton_;
    std::shared_ptr<ui::Button> bankButton_;
    std::shared_ptr<ui::Button> ATMButton_;
    std::shared_ptr<ui::Button> inStoreButton_;
    std::shared_ptr<ui::Button> propertyButton_;
    std::shared_ptr<ui::Button> insuranceButton_;
    std::shared_ptr<ui::Button> settingsButton_;
    std::shared_ptr<ui::Button> allButton_;
    std::shared_ptr<AIMapCurlViewController> container_;
    std::shared_ptr<AIMapTableView> mapAnnotationTableView_;
    // Each entry keeps its annotation object alive until it is removed from this vector.
    std::vector<std::shared_ptr<ServiceLocationAnnotation>> shownAnnotations_;
    std::shared_ptr<ui::ActivityIndicatorView> spinner_;
    // Starts at 0, which differs from kMapTypeList, so a new screen does not begin in list mode.
    int selectedMapType_ = 0;
    std::string trackSubPath_;
    std::string trackTitle_;
};
