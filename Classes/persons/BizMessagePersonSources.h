#pragma once

// The person sources the add-person chooser offers; 0 offers all four.
enum BizMessagePersonSources : unsigned {
    BizMessagePersonSourceFacebook = 1,
    BizMessagePersonSourceAddressBook = 2,
    BizMessagePersonSourceNewPerson = 4,
    BizMessagePersonSourceSMSFriend = 8,
};

// What a picked person must have.
enum BizMessagePersonRequirements : unsigned {
    BizMessagePersonRequirementEmail = 1,
    BizMessagePersonRequirementPhone = 2,
};
