/*
 * Finds blocks and gotos that the runner will treat differently from what their author meant. The
 * block rules first build a tree from the leniently read block words, then compare it with the
 * runner's flat skips, which stop at the first "end" or "else" whatever block it belongs to. The
 * label rules instead follow each goto through the exact line texts, and look at looser matches
 * just to explain a failed search. Both add their warnings as they go, and the label pass also
 * returns which lines gotos name.
 */
#include "tools/check/structure_rules.h"

#include <string>

#include "core/locale.h"

namespace corvane::check {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// A block as its author wrote it, nested by its "if", "while", "else" and
// "end" lines; the runner itself keeps no such tree.
struct Block {
  // The line fields are zero-based indexes into the script's lines, while parent is an index into
  // the list of blocks; kNone marks what is absent.
  BlockWord kind = BlockWord::None;
  std::size_t line = kNone;
  std::size_t elseLine = kNone;
  std::size_t endLine = kNone;
  std::size_t parent = kNone;
  bool inParentElse = false;
  bool hasChildren = false;
};

std::string Word(BlockWord kind) { return kind == BlockWord::If ? "\"if\"" : "\"while\""; }

// Build has to finish before the other checks run, since they look ahead to "else" and "end" lines
// that are unknown while a block is still open.
class BlockRules {
 public:
  BlockRules(const ScriptView& script, Findings& findings) : lines_(script.lines()), findings_(findings) {}

  void Run() {
    Build();
    for (const Block& block : blocks_) {
      if (block.parent != kNone && !EndsWithParent(block)) Nested(block);
      if (block.kind == BlockWord::If && block.endLine != kNone) EndInLoop(block);
    }
  }

 private:
  void Add(std::size_t line, std::string text) { findings_.Add(lines_[line].number, 1, std::move(text)); }
  int Number(std::size_t line) const { return lines_[line].number; }

  // Matches the block words with a stack of open blocks, innermost last. The stack holds indexes,
  // not pointers, because blocks_ may move its elements as it grows.
  void Build() {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      switch (lines_[i].meant) {
        case BlockWord::None: break;
        case BlockWord::If:
        case BlockWord::While: {
          Block block{.kind = lines_[i].meant, .line = i};
          if (!open.empty()) {
            Block& parent = blocks_[open.back()];
            block.parent = open.back();
            // Lines are read in order, so an "else" already recorded for the parent means that
            // this block stands after it.
            block.inParentElse = parent.elseLine != kNone;
            parent.hasChildren = true;
          }
          open.push_back(blocks_.size());
          blocks_.push_back(block);
          break;
        }
        case BlockWord::Else:
          // Just the innermost open block can take the "else": one inside a "while" is not passed
          // on to an "if" around that loop, and a second "else" of the same "if" is reported as
          // well.
          if (open.empty() || blocks_[open.back()].kind != BlockWord::If || blocks_[open.back()].elseLine != kNone) {
            Add(i, "\"else\" without \"if\": no \"if\" block is open here, and the lines after it are passed over up "
                   "to the next \"end\"; remove it, or add the \"if\"");
          } else {
            blocks_[open.back()].elseLine = i;
          }
          break;
        case BlockWord::End:
          if (open.empty()) {
            Add(i, "\"end\" without a block: no \"if\" or \"while\" is open here; remove it");
          } else {
            blocks_[open.back()].endLine = i;
            open.pop_back();
          }
          break;
      }
    }
    // An "end" closes the innermost block, so the outer one is left over: for "if a", "if b",
    // "end", the warning falls on "if a".
    for (std::size_t index : open) Unended(blocks_[index]);
  }

  void Unended(const Block& block) {
    if (block.kind == BlockWord::If) {
      Add(block.line, "\"if\" without \"end\": when its condition is False, every line after it is passed over; end "
                      "the block with \"end\"");
    } else {
      Add(block.line, "\"while\" without \"end\": its body runs once at most and never repeats; end the loop with "
                      "\"end\"");
    }
  }

  // Looks at the ancestors alone; the block itself does not count, even if it is a "while".
  bool WhileAbove(const Block& block) const {
    for (std::size_t at = block.parent; at != kNone; at = blocks_[at].parent) {
      if (blocks_[at].kind == BlockWord::While) return true;
    }
    return false;
  }

  // The next line after this one that the runner does anything with.
  std::size_t NextWorkingLine(std::size_t line) const {
    for (std::size_t i = line + 1; i < lines_.size(); ++i) {
      if (!TrimSpace(lines_[i].plan.text).empty()) return i;
    }
    return kNone;
  }

  // A block of no blocks whose "end" is followed at once by the line that
  // closes its parent's part runs as written, however the flat skips fall:
  // they stop at its "end", and then only the parent's own line is left.
  bool EndsWithParent(const Block& block) const {
    const Block& parent = blocks_[block.parent];
    // An outer loop rules the exception out because any "end" met inside a loop ends a pass of it;
    // with child blocks, a skip could stop at a child's "end" before reaching this one.
    if (block.hasChildren || block.endLine == kNone || WhileAbove(parent)) return false;
    // A skip to the parent's "else" would stop at this block's own "else".
    if (parent.kind == BlockWord::If && !block.inParentElse && block.elseLine != kNone) return false;
    // The parent's part that holds this block closes at the parent's "else" if the block stands
    // before one, otherwise at the parent's "end".
    const bool closedByElse = parent.kind == BlockWord::If && !block.inParentElse && parent.elseLine != kNone;
    const std::size_t closing = closedByElse ? parent.elseLine : parent.endLine;
    return closing != kNone && NextWorkingLine(block.endLine) == closing;
  }

  void Nested(const Block& block) {
    const Block& parent = blocks_[block.parent];
    const std::string where = "line " + std::to_string(Number(parent.line));
    std::string skip;
    if (parent.kind == BlockWord::While) {
      skip = "when the \"while\" on " + where + " is False, its body is passed over only up to the first \"end\"";
    } else if (block.inParentElse) {
      skip = "when the \"if\" on " + where +
             " is True, the lines after its \"else\" are passed over only up to the first \"end\"";
    } else {
      skip = "when the \"if\" on " + where + " is False, the lines are passed over only up to the first \"else\" or "
             "\"end\"";
    }
    Add(block.line, Word(block.kind) + " inside a block: blocks do not nest; " + skip +
                        ", which is this block's, and the lines after it run; move this block out of the other, or "
                        "use goto");
  }

  // Inside a loop, every "end" that the runner meets ends a pass of the
  // innermost loop, the "end" of an "if" too.
  void EndInLoop(const Block& block) {
    // Climbs past enclosing "if" blocks to the innermost loop, the one whose pass this "end" would
    // finish.
    std::size_t loop = block.parent;
    while (loop != kNone && blocks_[loop].kind != BlockWord::While) loop = blocks_[loop].parent;
    if (loop == kNone) return;
    const Block& parent = blocks_[loop];
    // When the loop's own "end" comes next, ending the pass early leaves no line of the body out,
    // so nothing needs saying. This holds just for an "if" directly in an outermost loop.
    if (loop == block.parent && !block.hasChildren && !WhileAbove(parent) &&
        NextWorkingLine(block.endLine) == parent.endLine) {
      return;
    }
    // Without an "else", a False condition skips past this "end", so a True one is what meets it.
    // With an "else", the True part skips from there past the "end", and the False part runs into
    // it.
    const std::string when = block.elseLine == kNone ? "True" : "False";
    Add(block.endLine, "\"end\" of an \"if\" inside a loop: when the \"if\" on line " +
                           std::to_string(Number(block.line)) + " is " + when +
                           ", the runner meets this \"end\" as the end of the loop on line " +
                           std::to_string(Number(parent.line)) +
                           " and ends a pass of the loop here; end the loop right after this \"end\", or keep the "
                           "\"if\" out of the loop");
  }

  const std::vector<ScriptLine>& lines_;
  Findings& findings_;
  std::vector<Block> blocks_;
};

std::string KindOf(const ScriptLine& line) {
  // Block words are tested before the statement kind. A line that is neither gives an empty
  // string, which Found takes as a plain label.
  if (line.plan.isEnd || line.plan.isElse) return "block word";
  switch (line.plan.statement.kind) {
    case StatementKind::If: return "\"if\" line";
    case StatementKind::Goto: return "goto";
    case StatementKind::Dim: return "\"dim\" line";
    case StatementKind::While: return "\"while\" line";
    case StatementKind::CommandAssignment: return "command assignment";
    case StatementKind::Assignment: return "assignment";
    case StatementKind::Call: return "call";
    case StatementKind::None: break;
  }
  return {};
}

// Searches in the order of the messages' certainty: an exact line after the goto, an exact line
// before it, then a near miss after it. The first hit ends the search, so a goto gets one
// explanation at most.
class LabelRules {
 public:
  LabelRules(const ScriptView& script, Findings& findings)
      : lines_(script.lines()), findings_(findings), labels_(lines_.size(), false), found_(lines_.size(), false) {}

  std::vector<bool> Run() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].plan.statement.kind == StatementKind::Goto) Goto(i);
    }
    // Gives the flags away, so Run is good for one call per object.
    return std::move(labels_);
  }

 private:
  void Add(std::size_t line, int column, std::string text) {
    findings_.Add(lines_[line].number, column, std::move(text));
  }

  void Goto(std::size_t at) {
    const ScriptLine& line = lines_[at];
    const std::string_view label = line.plan.statement.target;
    if (label.empty()) {
      Add(at, 1, "goto without a label: \"goto\" followed by blanks only does nothing; name the label");
      return;
    }
    const int column = line.ColumnOf(label);
    for (std::size_t i = at + 1; i < lines_.size(); ++i) {
      // Compares the text after the comment cut with its blanks kept, so "done " does not match
      // "done".
      if (lines_[i].plan.text == label) return Found(i, at);
    }
    for (std::size_t i = 0; i < at; ++i) {
      if (lines_[i].plan.text == label) {
        labels_[i] = true;
        Add(at, column, "label before its goto: goto searches only forward, so " + Quoted(label) + " on line " +
                            std::to_string(lines_[i].number) +
                            " is never found, and every line after this one is passed over; go back with a while "
                            "loop instead");
        return;
      }
    }
    // Reached when no exact line exists on either side. For the label "done", a line " done" is
    // told as blanks and "Done" as letter case; whichever comes first in the script is reported.
    for (std::size_t i = at + 1; i < lines_.size(); ++i) {
      const std::string_view text = TrimSpace(lines_[i].plan.text);
      if (text == label) return NearMiss(at, column, i, "has blanks or a comment beside it, which count");
      if (locale::EqualIgnoringCase(text, label)) return NearMiss(at, column, i, "differs in letter case, which counts");
    }
    Add(at, column, "label not found: no line after this one reads " + Quoted(label) +
                        ", so every line after it is passed over; add the label line, or check its spelling");
  }

  void NearMiss(std::size_t at, int column, std::size_t near, const std::string& why) {
    // Flagged although the goto misses it, so that the caller learns that the line was meant as a
    // label.
    labels_[near] = true;
    Add(at, column, "label not found: no line after this one reads exactly " + Quoted(lines_[at].plan.statement.target) +
                        " (line " + std::to_string(lines_[near].number) + " " + why +
                        "), so every line after it is passed over; write the label alone on its line, as the goto "
                        "writes it");
  }

  void Found(std::size_t label, std::size_t from) {
    // Several gotos may share a label, but its warning is given once, naming the first of them.
    // labels_ could not serve here, since a near miss or a backward goto may have set it without
    // this check.
    if (found_[label]) return;
    found_[label] = labels_[label] = true;
    const ScriptLine& line = lines_[label];
    const std::string kind = KindOf(line);
    if (kind.empty()) return;
    Add(label, 1, "label is also a statement: " + Quoted(line.plan.text) + " is the label of the goto on line " +
                      std::to_string(lines_[from].number) + " and also a " + kind +
                      ", which runs when the script reaches it without that goto; use a plain word as the label");
  }

  const std::vector<ScriptLine>& lines_;
  Findings& findings_;
  std::vector<bool> labels_;  // named by a goto
  std::vector<bool> found_;   // ending a goto's search
};

}  // namespace

void CheckBlocks(const ScriptView& script, Findings& findings) { BlockRules(script, findings).Run(); }

// The result has one flag per script line, the first line at index 0, set where a goto names the
// line, exactly or nearly.
std::vector<bool> CheckLabels(const ScriptView& script, Findings& findings) {
  return LabelRules(script, findings).Run();
}

}  // namespace corvane::check
