// The two builds of the report tool: one source, told apart by the banner, the file
// version and the sibling tool whose version file the report lists.
#pragma once

#include <string_view>

struct ReportBuild {
  std::u16string_view program;          // the program's name, for its window and boxes
  std::u16string_view banner;           // dialog and report
  std::u16string_view file_version;
  std::u16string_view sibling_file;     // the sibling's version file in the version folder
  std::u16string_view sibling_label;    // its report label when found
  std::u16string_view sibling_missing_label;
  std::u16string_view sibling_missing_value;
};

const ReportBuild& RennatallyBuild();
const ReportBuild& LorvatallyBuild();
