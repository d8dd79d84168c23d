/*
 * Declares the table's row view and the enums that choose its look. Callers configure it through
 * setters and read its parts through getters, while a table supplies itself, the editing style,
 * the indent choice and the delete title in one attachToTable call and the separator through
 * setSeparator. Selected, highlighted, editing and delete-confirmation states are kept as four
 * separate flags, so one being set says nothing about the others. The cell shares ownership of its
 * subviews but refers to its table weakly.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewDataSource.h"
#include "ui/View.h"

namespace ui {

// A forward declaration is enough here, since the header only names the table inside smart
// pointers. Code that calls methods on the result of tableView() needs the full TableView
// definition.
class TableView;

enum class TableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class TableViewCellAccessoryType { None = 0, DisclosureIndicator = 1, DetailDisclosureButton = 2, Checkmark = 3 };
enum class TableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1, SingleLineEtched = 2 };

// One row of a table: a content view holding the labels and image view its style lays out, an
// accessory at the right, background views for the normal and selected look, and, while
// editing, a delete control at the left and a reorder control at the right.
class TableViewCell : public View {
public:
    TableViewCell();
    // No setter is declared for the style, so it is chosen here, whereas the identifier can be
    // replaced later with setReuseIdentifier.
    TableViewCell(TableViewCellStyle style, std::string reuseIdentifier);

    std::string className() const override { return "TableViewCell"; }

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Taken by value and moved into place, so a caller passing a temporary string pays for no
    // copy.
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    // These getters return references to the cell's own pointers. Copy the shared_ptr to keep a
    // view beyond the cell's lifetime, or to hold on to the old view if the field is reassigned.
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
    // None for the default style.
    const std::shared_ptr<Label>& detailTextLabel() const { return detailTextLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    // Reports the stored type even when accessoryView() is set and shown instead, so it does not
    // tell what the row displays.
    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // Shown in place of the accessory type when set.
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);
    TableViewCellAccessoryType editingAccessoryType() const { return editingAccessoryType_; }
    void setEditingAccessoryType(TableViewCellAccessoryType type);
    const std::shared_ptr<View>& editingAccessoryView() const { return editingAccessoryView_; }
    void setEditingAccessoryView(std::shared_ptr<View> view);

    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);

    bool isSelected() const { return selected_; }
    // Default arguments follow the static type of the call, not the override that runs. An
    // override should repeat animated = false, or the same cell would behave differently through a
    // base and a derived pointer.
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);
    // Has no setter of its own; the table passes the style to attachToTable, and a cell starts out
    // as Delete.
    TableViewCellEditingStyle editingStyle() const { return editingStyle_; }
    bool showsReorderControl() const { return showsReorderControl_; }
    void setShowsReorderControl(bool shows);
    bool showingDeleteConfirmation() const { return showingDeleteConfirmation_; }
    // Shows or hides the delete button (a swipe over the row shows it outside editing too).
    void setShowingDeleteConfirmation(bool show) { showDeleteConfirmation(show); }
    // The delete control's button, and the confirming button it reveals (for drivers).
    const std::shared_ptr<Button>& deleteControl() const { return deleteControl_; }
    const std::shared_ptr<Button>& deleteConfirmationButton() const { return deleteConfirmation_; }
    const std::shared_ptr<View>& reorderControl() const { return reorderControl_; }
    // The button of a detail-disclosure accessory.
    const std::shared_ptr<Button>& accessoryButton() const { return accessoryButton_; }

    // Called before the table hands the cell out again.
    virtual void prepareForReuse();

    // Set by the table that shows the cell.
    void attachToTable(const std::shared_ptr<TableView>& table, TableViewCellEditingStyle style, bool indents,
                       const std::string& deleteTitle);
    void setSeparator(TableViewCellSeparatorStyle style, const gfx::Color& color, double leftInset);
    // Null when the cell was never attached or its table has been destroyed, so check the result
    // before using it. While held, the returned pointer keeps the table alive.
    std::shared_ptr<TableView> tableView() const { return table_.lock(); }

    std::string displayedText() const override;
    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    void build();
    void ensureHierarchy();
    void applyStyle();
    std::shared_ptr<View> currentAccessory();
    void showDeleteConfirmation(bool show);
    void updateEditingControls();
    gfx::Rect layoutAccessory(const gfx::Rect& bounds);
    void layoutContent(const gfx::Rect& content);

    TableViewCellStyle style_ = TableViewCellStyle::Default;
    std::string reuseIdentifier_;
    // The shared_ptr fields have no initializers here, so each starts null, and a getter returns
    // null until its field is assigned.
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_;
    // Stored apart from accessoryType_, so a cell can have a checkmark normally and None while
    // editing.
    TableViewCellAccessoryType editingAccessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> editingAccessoryView_;
    std::shared_ptr<View> standardAccessory_;
    std::shared_ptr<Button> accessoryButton_;
    std::shared_ptr<View> shownAccessory_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    std::shared_ptr<View> standardSelectedBackground_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    // This default and the Delete below match what TableViewDelegate answers when its methods are
    // not overridden.
    bool indentsWhileEditing_ = true;
    TableViewCellEditingStyle editingStyle_ = TableViewCellEditingStyle::Delete;
    bool showsReorderControl_ = false;
    // Independent of editing_, because a swipe can reveal the button while editing_ is false.
    bool showingDeleteConfirmation_ = false;
    std::shared_ptr<Button> deleteControl_;
    std::shared_ptr<Button> deleteConfirmation_;
    std::shared_ptr<View> reorderControl_;
    std::shared_ptr<View> separator_;
    double separatorInset_ = 0;
    // Weak so that a table holding its cells and a cell pointing back do not keep each other
    // alive.
    std::weak_ptr<TableView> table_;
};

}  // namespace ui
