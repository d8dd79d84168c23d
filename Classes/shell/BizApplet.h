#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/APAppletWrapper.h"

// The applets of the menu, dealt onto springboard pages. Keys are "AppletsPage%dKey" with
// page numbers from 2; each page holds at most appletsPerPage() applets, in registry order.
class BizApplet {
public:
    using Page = std::vector<std::shared_ptr<APAppletWrapper>>;
    using Pages = std::map<std::string, Page>;

    static constexpr const char* kPageKeyFormat = "AppletsPage%dKey";
    static constexpr int kFirstPageNumber = 2;

    // Built anew on each call.
    static Pages applets();
    // The registry in order, before paging.
    static Page registry();
    // Deals the applets onto pages of the given size.
    static Pages pagesOf(const Page& applets, int perPage);
    static std::string pageKey(int number);
    // The number in a page key; -1 for any other text.
    static int pageNumberOfKey(const std::string& key);
};

// 9 on a screen taller than 480 points, else 6.
int appletsPerPage();
