#pragma once

namespace ui {

class SearchBar;

// Told when the person asks to search (the return key of the bar's field) or taps Cancel.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

}  // namespace ui
