#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Image.h"
#include "xml/Node.h"

// One category of the article site, read from a "category" element of the category feed.
class ArticleCategory {
public:
    ArticleCategory() = default;
    explicit ArticleCategory(const xml::Node& node);

    // Every "/categories/category" of the body in document order; empty when the body
    // gives no document or the categories stand under another root.
    static std::vector<std::shared_ptr<ArticleCategory>> categoriesFromData(std::string_view body);

    const std::string& title() const { return title_; }
    const std::string& id() const { return id_; }
    const std::string& categoryDescription() const { return categoryDescription_; }
    const std::string& imageURL() const { return imageURL_; }
    const std::string& articleListURL() const { return articleListURL_; }
    const std::shared_ptr<gfx::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<gfx::Image> image) { image_ = std::move(image); }

private:
    std::string title_;
    std::string id_;
    std::string categoryDescription_;
    std::string imageURL_;
    std::string articleListURL_;
    std::shared_ptr<gfx::Image> image_;
};
