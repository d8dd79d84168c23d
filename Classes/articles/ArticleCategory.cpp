/*
 * Turns the category feed's XML into ArticleCategory objects, one for each matching element. A
 * child element that gives no text leaves an empty string, and the image stays null until setImage
 * is called.
 */
#include "articles/ArticleCategory.h"

#include "articles/RssNodeText.h"
#include "xml/Document.h"

ArticleCategory::ArticleCategory(const xml::Node& node)
    : title_(rssLastText(node, "title").value_or("")),
      id_(rssLastText(node, "categoryId").value_or("")),
      categoryDescription_(rssLastText(node, "description").value_or("")),
      imageURL_(rssLastText(node, "iconURL").value_or("")),
      articleListURL_(rssLastText(node, "articleListURL").value_or("")) {}

std::vector<std::shared_ptr<ArticleCategory>> ArticleCategory::categoriesFromData(std::string_view body) {
    std::vector<std::shared_ptr<ArticleCategory>> categories;
    // Recovery lets a slightly malformed feed still give a document, so the categories that could
    // be read are kept.
    xml::ReadOptions options;
    options.recover = true;
    options.assumeUTF8 = true;
    auto parsed = xml::Document::parse(body, options);
    if (!parsed.document) return categories;
    for (const auto& node : parsed.document->all("/categories/category"))
        categories.push_back(std::make_shared<ArticleCategory>(node));
    return categories;
}
