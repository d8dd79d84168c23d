/*
 * Defines the keyboard settings of a text input as plain enumerations and a struct that gives each
 * a default.
 */
#pragma once

namespace ui {

// TextField::setProperty casts clamped numbers to these types, with 8 as the limit here and 10 for
// ReturnKeyType, so the values must stay as they are and a new last one needs a higher limit.
enum class KeyboardType {
    Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4, PhonePad = 5,
    NamePhonePad = 6, EmailAddress = 7, DecimalPad = 8,
};

enum class ReturnKeyType { Default = 0, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

enum class AutocapitalizationType { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };

enum class AutocorrectionType { Default = 0, No = 1, Yes = 2 };

// The keyboard settings a text input carries; the synthetic keyboard only records them.
struct TextInputTraits {
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    AutocapitalizationType autocapitalizationType = AutocapitalizationType::Sentences;
    AutocorrectionType autocorrectionType = AutocorrectionType::Default;
    bool secureTextEntry = false;
    bool enablesReturnKeyAutomatically = false;
};

}  // namespace ui
