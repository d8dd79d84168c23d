/*
 * Wires the campaign card area into the menu through two callbacks, so the menu can use it without
 * naming its classes. The class names are registered first, then the callbacks are handed over.
 */
#include "campaigns/CampaignMenuHooks.h"

#include <memory>

#include "campaigns/AICampaignView.h"
#include "campaigns/AIEInvoiceLabel.h"
#include "campaigns/AIMenuCampaignDelegate.h"
#include "campaigns/CampaignScreenClasses.h"
#include "shell/AIMenuViewController.h"
#include "ui/ClassRegistry.h"

void CampaignMenuHooks::install() {
    CampaignScreenClasses::registerAll();
    auto& registry = ui::ClassRegistry::shared();
    registry.registerType<AICampaignView>("AICampaignView");
    registry.registerType<AIEInvoiceLabel>("AIEInvoiceLabel");
    AIMenuViewController::CampaignHooks hooks;
    // The connection is returned as an untyped shared pointer, which still destroys it correctly
    // when the last holder lets go.
    hooks.attach = [](AIMenuViewController& menu) -> std::shared_ptr<void> {
        auto connection = std::make_shared<AIMenuCampaignDelegate>(
            std::dynamic_pointer_cast<AIMenuViewController>(menu.shared_from_this()));
        connection->attach();
        return connection;
    };
    hooks.updatedEInvoiceCount = [](AIMenuViewController& menu) {
        // A menu without a connection has no badge to update, so the call does nothing.
        if (auto connection = AIMenuCampaignDelegate::of(menu)) connection->updateBadge(menu);
    };
    AIMenuViewController::setCampaignHooks(std::move(hooks));
}
