#pragma once

#include <optional>
#include <string>

// The SMS bank's tracking: every path has the main path "/SMS-tjenester" and every record the
// applet name "SMS-tjenester"; the sub-path and title follow the form.
class SMSBankTracking {
public:
    static constexpr const char* kMainPath = "/SMS-tjenester";
    static constexpr const char* kAppletName = "SMS-tjenester";

    struct Page {
        std::string subPath;
        std::string title;
    };
    // The form page of a card class as the wall tracks it when it comes to the centre.
    static std::optional<Page> pageForClass(const std::string& className);

    struct Info {
        std::string subPath;
        std::string title;
        std::string textKey;
    };
    // The information panel of a card class.
    static std::optional<Info> infoForClass(const std::string& className);

    // The pick list of a form row (form, position); none for a row without its own path.
    static std::optional<Page> checklistForRow(int form, int position);

    // The path of main path, sub-path and end.
    static std::string path(const std::string& subPath, const std::string& end);
    // Records a page view of the path with the title (kind 1 unless given).
    static void send(const std::string& subPath, const std::string& end, const std::string& title, int kind = 1);
};
