#pragma once

// Makes the article screens and rows known by class name to interface files and openers.
// Safe to call more than once.
class ArticleScreenClasses {
public:
    static void registerAll();
};
