#pragma once

#include <string>

// Loads the content tables from the resource roots, as the title scene does after patching, and
// describes the size of each table in one transcript line ("data strings=... items=... ...").
std::string LoadDataSummary();
