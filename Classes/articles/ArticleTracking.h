#pragma once

#include <optional>
#include <string>

// Records a content event of the article screens under "/Startside" + sub-path + end.
void trackArticleScreen(const std::optional<std::string>& subPath, const std::string& end);
