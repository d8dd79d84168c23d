#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/AIWallView.h"
#include "shell/AIWallViewDelegate.h"
#include "sms-bank/AISMSBankBaseWallCellDelegate.h"
#include "sms-bank/AISMSBankTableViewCellDelegate.h"
#include "sms-bank/SMSBankKeyboardShift.h"
#include "ui/ViewController.h"

// The six SMS-bank pages on the shared wall, as other screens embed them: it is its own data
// source, sends the forms' commands to the bank's short number on its navigation controller
// and tracks the form that comes to the centre. Released, it clears what was typed into rows.
class AISMSBankWallView : public AIWallView,
                          public AIWallViewDelegate,
                          public AISMSBankBaseWallCellDelegate,
                          public AISMSBankTableViewCellDelegate {
public:
    static constexpr int kPageWidth = 282;
    static constexpr int kPagePadding = 38;

    AISMSBankWallView() : AISMSBankWallView(gfx::Rect()) {}
    explicit AISMSBankWallView(const gfx::Rect& frame);
    ~AISMSBankWallView() override;

    std::string className() const override { return "AISMSBankWallView"; }
    // A wall that is its own delegate from the start.
    static std::shared_ptr<AISMSBankWallView> create(const gfx::Rect& frame);
    // Becomes its own delegate when placed, if nobody set one.
    void didMoveToSuperview() override;

    const std::vector<std::string>& viewsInWallView() const { return viewsInWallView_; }
    const std::shared_ptr<ui::ViewController>& superNavigationController() const { return superNavigationController_; }
    void setSuperNavigationController(std::shared_ptr<ui::ViewController> controller) {
        superNavigationController_ = std::move(controller);
    }

    int widthForPagesInWallView(AIWallView& wall) override;
    int paddingForPagesInWallView(AIWallView& wall) override;
    int numberOfPagesInWallView(AIWallView& wall) override;
    std::shared_ptr<AIWallViewCell> wallViewViewForIndexReusingView(AIWallView& wall, int index,
                                                                   const std::shared_ptr<AIWallViewCell>& reusingView) override;
    void wallViewSelectedIndexChanged(AIWallView& wall, int index) override;
    bool offers(Operation operation) const override;

    void smsBankBaseWallCellDidWantToSendMessage(AISMSBankBaseWallCell& cell, const std::string& message,
                                                bool holdsSecret) override;
    void smsBankBaseWallCellDidWantToPresentViewController(AISMSBankBaseWallCell& cell,
                                                          const std::shared_ptr<ui::ViewController>& screen) override;
    void bankTableViewCellWillShowKeyboard(AISMSBankTableViewCell& cell) override;
    void bankTableViewCellWillHideKeyboard(AISMSBankTableViewCell& cell) override;
    static bool cellNeedsKeyboardShift(const AISMSBankTableViewCell& cell);

    // Empties the amounts, messages and account numbers of every stored row, unsaved.
    static void cleanAmountAndMessages();

private:
    std::vector<std::string> viewsInWallView_;
    std::shared_ptr<ui::ViewController> superNavigationController_;
    // The text pages' screens, kept while the wall shows their page.
    std::map<int, std::shared_ptr<ui::ViewController>> textPages_;
    SMSBankKeyboardShift keyboardShift_;
};
