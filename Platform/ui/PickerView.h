#pragma once

#include <memory>
#include <vector>

#include "ui/PickerViewDataSource.h"
#include "ui/PickerWheel.h"
#include "ui/View.h"

namespace ui {

// Side-by-side wheels, one per component, each showing rows (titles or views) of its data
// source, the selected row in the middle band. A user's pick tells the delegate; selecting in
// code does not.
class PickerView : public View {
public:
    PickerView();
    explicit PickerView(const gfx::Rect& frame);

    std::string className() const override { return "PickerView"; }

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows);

    std::size_t numberOfComponents();
    std::size_t numberOfRowsInComponent(std::size_t component);
    gfx::Size rowSizeForComponent(std::size_t component);
    // -1 for a component that does not exist or has no rows.
    int selectedRowInComponent(std::size_t component);
    void selectRow(std::size_t row, std::size_t component, bool animated);
    std::shared_ptr<View> viewForRow(std::size_t row, std::size_t component);
    void reloadAllComponents();
    void reloadComponent(std::size_t component);
    // The wheel of a component (for drivers that turn it).
    std::shared_ptr<PickerWheel> wheel(std::size_t component);

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    void ensureWheels();
    double rowHeight(std::size_t component);

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = false;
    std::vector<std::shared_ptr<PickerWheel>> wheels_;
    bool loaded_ = false;
};

}  // namespace ui
