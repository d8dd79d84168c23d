/*
 * Both looks go through one helper, which sets the title and title shadow colours for the normal
 * and the highlighted state, so the two public methods differ only in the colours they pass.
 */
#include "expenses/SettlementBarButtonStyle.h"

#include "gfx/Color.h"
#include "ui/Label.h"

namespace {

void style(ui::Button& button, const gfx::Color& title, const gfx::Color& shadow, const gfx::Color& highlightedShadow) {
    button.setTitleColor(title, ui::ControlStateNormal);
    button.setTitleColor(gfx::Color::white(), ui::ControlStateHighlighted);
    button.setTitleShadowColor(shadow, ui::ControlStateNormal);
    button.setTitleShadowColor(highlightedShadow, ui::ControlStateHighlighted);
    // A button may have no title label; then just the offset is skipped and the colours still
    // apply.
    if (button.titleLabel()) button.titleLabel()->setShadowOffset({0, 1});
    button.setReversesTitleShadowWhenHighlighted(true);
}

}  // namespace

void SettlementBarButtonStyle::styleAsSave(ui::Button& button) {
    style(button, gfx::Color(0.957, 0.482, 0.125, 1), gfx::Color::white(), gfx::Color::fromWhite(0.498, 1));
}

void SettlementBarButtonStyle::styleAsAbort(ui::Button& button) {
    style(button, gfx::Color::fromWhite(0.4, 1), gfx::Color(1, 1, 1, 0.7), gfx::Color(0, 0, 0, 0.7));
}
