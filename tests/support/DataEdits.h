#pragma once
// A data file's shipped text with one piece of it replaced, for the tables of values a strict
// reader must refuse: each case names the text it changes and the whole message expected.
#include "game/scene/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace sky::test {

struct TextEdit {
  const char* from;
  const char* to;
  const char* error;
};

// Reads `file`, and for each case parses it as `Data` with `from` changed to `to`: the parse
// must fail saying exactly `error`. A `from` the shipped file no longer holds fails the case.
template <typename Data, size_t N>
void ExpectEditsRefused(const std::filesystem::path& file, std::string_view fileName, const TextEdit (&cases)[N]) {
  std::string text;
  std::string error;
  ASSERT_TRUE(data::ReadText(file, text, error)) << error;
  for (const TextEdit& c : cases) {
    SCOPED_TRACE(c.from);
    std::string bad = text;
    const size_t at = bad.find(c.from);
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, std::string_view(c.from).size(), c.to);
    Data d;
    EXPECT_FALSE(Data::Parse(bad, fileName, d, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace sky::test
