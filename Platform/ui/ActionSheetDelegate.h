#pragma once

namespace ui {

class ActionSheet;

// Told of a sheet's buttons and its coming and going, in the order of an alert's.
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void willPresentActionSheet(ActionSheet&) {}
    virtual void didPresentActionSheet(ActionSheet&) {}
    virtual void actionSheetClickedButtonAtIndex(ActionSheet&, int /*buttonIndex*/) {}
    virtual void actionSheetWillDismissWithButtonIndex(ActionSheet&, int /*buttonIndex*/) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet&, int /*buttonIndex*/) {}
    virtual void actionSheetCancel(ActionSheet&) {}
};

}  // namespace ui
