// The script as the runner reads it: its first 1000 bytes, split into lines
// as the line loop splits them, each line cut at its comment and planned by
// the engine's own planning, so that the rules see what the runner sees.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_plan.h"

namespace corvane::check {

// The block word a line was meant to hold, read leniently: blanks and tabs
// around it and after the comment cut do not count here, as they do for
// the runner.
enum class BlockWord { None, If, While, Else, End };

struct ScriptLine {
  ScriptLine(int number, std::string_view text, bool padded);

  // One-based column of a view into text (1 for a view that points nowhere).
  int ColumnOf(std::string_view part) const;
  // Whether the runner's copy of the line has a comment cut off.
  bool HasComment() const { return plan.text.size() < text.size(); }

  int number;             // one-based, as an editor counts the file's lines
  std::string_view text;  // the line, without the NUL characters that fill up a short script
  bool padded;            // the runner's line goes on with those NUL characters
  LinePlan plan;          // the comment cut, "end", "else" and the statement as the runner reads them
  BlockWord meant;
};

class ScriptView {
 public:
  // packed: the script as the packer appends it, of any length.
  explicit ScriptView(std::string_view packed);
  ScriptView(const ScriptView&) = delete;
  ScriptView& operator=(const ScriptView&) = delete;

  const std::vector<ScriptLine>& lines() const { return lines_; }
  std::size_t packedSize() const { return packedSize_; }

  bool DeclaredAnywhere(std::string_view name) const;
  // The number of the first line whose "dim" declares the name; 0 for none.
  int FirstDeclaration(std::string_view name) const;

 private:
  struct Declaration {
    std::string_view name;
    int line;
  };

  std::string window_;
  std::size_t packedSize_;
  std::vector<ScriptLine> lines_;
  std::vector<Declaration> declarations_;
};

// Blanks and tabs removed at both ends: how an author reads a line.
std::string_view TrimSpace(std::string_view text);

// Whether the word, in any letter case, is one of the engine's keywords.
bool IsKeyword(std::string_view word);

}  // namespace corvane::check
