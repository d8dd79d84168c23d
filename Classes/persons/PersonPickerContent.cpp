/*
 * Builds the picker's sectioned list once from a set of persons and then answers look-ups and
 * searches from it. Building filters the persons, groups them by the first letter of the display
 * name, sorts each group and finally orders the letters. The letter order is kept in arrayKeys_,
 * through which section numbers are turned into groups, and the display names are remembered so
 * that they need not be worked out again.
 */
#include "persons/PersonPickerContent.h"

#include <algorithm>

#include "VuzoRed/NSStringExtension.h"
#include "core/CaseMapping.h"
#include "core/Collation.h"
#include "core/Trimming.h"
#include "core/UTF16.h"

namespace {

// The first character (a surrogate pair counts as one), upper-cased.
std::string sectionLetter(const std::string& name) {
    const auto units = core::toUTF16(name);
    // A first unit from D800 to DBFF is the first half of a surrogate pair; cutting after it would
    // leave half a character.
    const bool pair = units.size() > 1 && units[0] >= 0xD800 && units[0] <= 0xDBFF;
    return core::uppercase(core::fromUTF16(units.substr(0, pair ? 2 : 1)), "nb_NO");
}

std::string searchName(const APPerson& person) {
    // Trimming removes the joining blank when one name is missing, so a person with only the last
    // name "Hansen" is searched as "hansen".
    const std::string joined = person.firstName().value_or("") + " " + person.lastName().value_or("");
    return core::lowercase(core::trimWhitespaceAndNewlines(joined), "nb_NO");
}

// The look-ups return references, so their empty answers need objects that outlive the call.
const PersonPickerContent::Persons kNobody;
const std::string kNoName;

}  // namespace

std::string PersonPickerContent::fullNameFromPerson(const APPerson& person, bool byNickName) {
    return byNickName ? person.nickName().value_or("") : person.fullName();
}

PersonPickerContent PersonPickerContent::sortArrayOfPeopleIntoADictionary(
    const Persons& persons, const std::optional<store::Predicate>& requirement, bool byNickName) {
    PersonPickerContent content;
    for (const auto& person : persons) {
        if (!person) continue;
        if (requirement && !requirement->evaluate(std::static_pointer_cast<store::ManagedObject>(person))) continue;
        std::string name = fullNameFromPerson(*person, byNickName);
        if (name.empty()) continue;
        content.contentDict_[sectionLetter(name)].push_back(person);
        // The raw pointer stays a valid key because the group filled just above holds a shared_ptr
        // to the same person.
        content.names_[person.get()] = std::move(name);
    }
    for (auto& [letter, group] : content.contentDict_) {
        std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
            // Full names decide the order even when nicknames are shown; the stable sort leaves
            // equal names in the order they came in.
            return core::caseInsensitiveCompare(a->fullName(), b->fullName()) < 0;
        });
        content.arrayKeys_.push_back(letter);
    }
    // The map orders its keys by bytes, which puts Å before Æ and Ø in UTF-8, so the letters are
    // sorted again for display.
    std::stable_sort(content.arrayKeys_.begin(), content.arrayKeys_.end(), [](const auto& a, const auto& b) {
        return NSStringExtension::compareWithNorwegianLocalization(a, b) < 0;
    });
    return content;
}

const PersonPickerContent::Persons& PersonPickerContent::personsInSection(std::size_t section) const {
    if (section >= arrayKeys_.size()) return kNobody;
    auto it = contentDict_.find(arrayKeys_[section]);
    return it == contentDict_.end() ? kNobody : it->second;
}

std::shared_ptr<APPerson> PersonPickerContent::personAt(std::size_t section, std::size_t row) const {
    const auto& persons = personsInSection(section);
    return row < persons.size() ? persons[row] : nullptr;
}

const std::string& PersonPickerContent::displayName(const APPerson& person) const {
    auto it = names_.find(&person);
    return it == names_.end() ? kNoName : it->second;
}

PersonPickerContent::Persons PersonPickerContent::searchForPersonsUsingFilterText(const std::string& text) const {
    const std::string term = core::lowercase(core::trimWhitespaceAndNewlines(text), "nb_NO");
    Persons equal, beginning, holding;
    for (std::size_t section = 0; section < arrayKeys_.size(); ++section) {
        for (const auto& person : personsInSection(section)) {
            const std::string name = searchName(*person);
            // The first position found settles the group: for "ola", "ola" is equal, "ola berg"
            // begins with it and "kari olasen" holds it. A blank term is found at 0 in every name,
            // so everybody listed is returned.
            const auto found = name.find(term);
            if (found == std::string::npos) continue;
            if (name == term) equal.push_back(person);
            else if (found == 0) beginning.push_back(person);
            else holding.push_back(person);
        }
    }
    equal.insert(equal.end(), beginning.begin(), beginning.end());
    equal.insert(equal.end(), holding.begin(), holding.end());
    return equal;
}

std::optional<std::string> PersonPickerContent::emptyMessageKey(bool hasRequirement, unsigned requirementBitPattern) {
    if (!hasRequirement) return "PersonPickerNoContactErrorKey";
    if (requirementBitPattern == 0) return "PersonPickerNoContactWithEmailOrPhoneKey";
    // The e-mail bit is tested first, so a pattern of 3 gives the e-mail text. A pattern with
    // neither bit, such as 4, gives no key.
    if (requirementBitPattern & 1u) return "PersonPickerNoContactWithEmailKey";
    if (requirementBitPattern & 2u) return "PersonPickerNoContactWithPhoneKey";
    return std::nullopt;
}
