#pragma once

// The signed-in account the result screens read, as the fixture server's state describes it: level 12,
// 12,500 gold, 100 gems, castles 6 and 1002 opened, the stage records of castles 1 to 6 (6 without a star),
// hard castle 1001 and the extreme record, two stage drops and two Z-Uzi in the line-up.
namespace result_test {

void SignInResultAccount();

} // namespace result_test
