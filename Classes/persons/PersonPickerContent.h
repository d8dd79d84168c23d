#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persons/APPerson.h"
#include "store/Predicate.h"

// The person picker's list: persons in sections under the upper-cased first character of their
// display name, the sections in Norwegian letter order (Æ, Ø, Å after Z), each sorted by full
// name without regard to case; and the search over it.
class PersonPickerContent {
public:
    using Persons = std::vector<std::shared_ptr<APPerson>>;

    // Persons that fail the requirement or have no display name are left out. SMS friends are
    // shown by nickname, the others by full name.
    static PersonPickerContent sortArrayOfPeopleIntoADictionary(const Persons& persons,
                                                                const std::optional<store::Predicate>& requirement,
                                                                bool byNickName);
    static std::string fullNameFromPerson(const APPerson& person, bool byNickName);

    const std::map<std::string, Persons>& contentDict() const { return contentDict_; }
    const std::vector<std::string>& arrayKeys() const { return arrayKeys_; }
    bool isEmpty() const { return arrayKeys_.empty(); }
    // The persons of a section; empty past the end.
    const Persons& personsInSection(std::size_t section) const;
    std::shared_ptr<APPerson> personAt(std::size_t section, std::size_t row) const;
    const std::string& displayName(const APPerson& person) const;

    // The listed persons whose "first last" (lower-cased) equals the trimmed, lower-cased term,
    // then those that begin with it, then those that hold it further on; list order within each.
    Persons searchForPersonsUsingFilterText(const std::string& text) const;

    // The text key of the empty-list message: none without a text.
    static std::optional<std::string> emptyMessageKey(bool hasRequirement, unsigned requirementBitPattern);

private:
    std::map<std::string, Persons> contentDict_;
    std::vector<std::string> arrayKeys_;
    std::map<const APPerson*, std::string> names_;
};
