#pragma once

enum AIPersonEditStyle : int {
    AIPersonEditStyleNewPerson = 0,
    AIPersonEditStyleEditPerson = 1,
    AIPersonEditStyleFirstOwnProfile = 2,
    AIPersonEditStyleOwnProfile = 3,
};

// Which fields must be filled before the person editor saves.
enum AIPersonRequiredInput : int {
    AIPersonRequiredInputNone = 0,
    AIPersonRequiredInputAll = 1,
    AIPersonRequiredInputSmsNickNameAndFirstName = 2,
    AIPersonRequiredInputFirstName = 3,
    AIPersonRequiredInputFullName = 4,
};
