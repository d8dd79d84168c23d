/*
 * Enters the article screens and rows into the shared class registry, pairing each C++ type with a
 * string. Interface files and openers look the types up by that string, so it has to stay the same
 * when a type is renamed, and a new screen or row needs its own entry here before anything can ask
 * for it by name.
 */
#include "articles/ArticleScreenClasses.h"

#include "articles/ArticleListTableViewCell.h"
#include "articles/ArticleListViewController.h"
#include "articles/ArticleViewController.h"
#include "articles/CategoryListTableViewCell.h"
#include "articles/CategoryListViewController.h"
#include "articles/YoutubeArticleListCell.h"
#include "articles/YoutubeArticleListViewController.h"
#include "articles/YoutubeVideoViewController.h"
#include "ui/ClassRegistry.h"

void ArticleScreenClasses::registerAll() {
    auto& registry = ui::ClassRegistry::shared();
    registry.registerType<ArticleViewController>("ArticleViewController");
    registry.registerType<ArticleListViewController>("ArticleListViewController");
    registry.registerType<ArticleListTableViewCell>("ArticleListTableViewCell");
    registry.registerType<CategoryListViewController>("CategoryListViewController");
    registry.registerType<CategoryListTableViewCell>("CategoryListTableViewCell");
    registry.registerType<YoutubeArticleListViewController>("YoutubeArticleListViewController");
    registry.registerType<YoutubeArticleListCell>("YoutubeArticleListCell");
    registry.registerType<YoutubeVideoViewController>("YoutubeVideoViewController");
}
