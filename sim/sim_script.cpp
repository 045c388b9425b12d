// SPDX-License-Identifier: MIT
// Touch scripts: parser and writer.
#include "sim_script.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "kova_sim.h"
#include "sim_color.h"

namespace {

// Turns touch script text into sim_cmd_t commands and back, and writes a session's touches out as
// a script of the same form. Loading reads the whole file under a size cap, splits it into lines,
// parses each against the table of command forms, and then checks across lines that the finger is
// up or down as each command needs. The writer takes its command names from that same table, so
// what it emits uses words the parser knows. Recording keeps its state in the caller's
// sim_recorder_t, which has to be opened before commands are added.
struct P_CmdForm {
  const char* name;
  SIM_CMD_KIND_t kind;
  int nargs;
  const char* args[3];
};

// Every command kind needs a row: sim_script_parse and sim_script_format use P_Spec's result
// without a null check. The first nargs entries of args must be non-null, since the usage and
// error texts are built from them.
const P_CmdForm P_COMMANDS[] = {
    {"tap", SIM_CMD_TAP, 2, {"X", "Y", nullptr}},
    {"press", SIM_CMD_PRESS, 2, {"X", "Y", nullptr}},
    {"move", SIM_CMD_MOVE, 2, {"X", "Y", nullptr}},
    {"release", SIM_CMD_RELEASE, 0, {nullptr, nullptr, nullptr}},
    {"wait", SIM_CMD_WAIT, 1, {"MS", nullptr, nullptr}},
    {"save", SIM_CMD_SAVE, 1, {"FILE", nullptr, nullptr}},
    {"expect", SIM_CMD_EXPECT, 3, {"X", "Y", "COLOUR"}},
};

const P_CmdForm* P_Spec(SIM_CMD_KIND_t kind) {
  for (const P_CmdForm& form : P_COMMANDS) {
    if (form.kind == kind) return &form;
  }
  return nullptr;
}

// Gives, for example, "expect X Y COLOUR".
std::string P_Usage(const P_CmdForm& form) {
  std::string usage = form.name;
  for (int i = 0; i < form.nargs; i++) usage += std::string(" ") + form.args[i];
  return usage;
}

// The words of a line, up to a comment.
std::vector<std::string> P_Words(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) i++;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') i++;
    // Trailing blanks bring the scan to the end of the text with nothing left to take. Stopping
    // here keeps empty words out of the list, which matters because later code reads word[0].
    if (i == start) break;
    const std::string word = text.substr(start, i - start);
    // A lone # starts a comment anywhere, but a # joined to other characters does so only as the
    // first word, so that #RRGGBB colours survive. "expect 5 6 #FF0000 # red" therefore gives four
    // words.
    if (word == "#" || (words.empty() && word[0] == '#')) break;
    words.push_back(word);
  }
  return words;
}

// A whole decimal number with an optional minus sign. Values beyond the
// 32-bit range saturate there, so that a range check rejects them.
bool P_Number(const std::string& word, int64_t* value) {
  size_t i = word[0] == '-' ? 1 : 0;
  // Rejects a lone minus sign.
  if (i == word.size()) return false;
  int64_t v = 0;
  for (; i < word.size(); i++) {
    if (word[i] < '0' || word[i] > '9') return false;
    // Accumulation stops once v reaches 2^32, so v stays far inside 64 bits however long the word
    // is. 99999999999 stops at 9999999999, still too large for the callers' ranges, while the
    // remaining digits are still checked.
    if (v < 0x100000000LL) v = v * 10 + (word[i] - '0');
  }
  *value = word[0] == '-' ? -v : v;
  return true;
}

int P_HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Hex digits from `from` to the end of `word`; false for none, too many or a non-digit.
bool P_Hex(const std::string& word, size_t from, size_t max_digits, uint32_t* value) {
  // Needs from <= word.size(), or the subtraction wraps; P_Color checks the length before it
  // calls.
  const size_t digits = word.size() - from;
  if (digits == 0 || digits > max_digits) return false;
  uint32_t v = 0;
  for (size_t i = from; i < word.size(); i++) {
    const int d = P_HexDigit(word[i]);
    if (d < 0) return false;
    v = (v << 4) | (uint32_t)d;
  }
  *value = v;
  return true;
}

// 0xRRRR (RGB565) or #RRGGBB (24-bit, reduced to RGB565 by its top bits,
// which is how a saved PNG reads back).
bool P_Color(const std::string& word, uint16_t* color) {
  uint32_t v = 0;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X') && P_Hex(word, 2, 4, &v)) {
    *color = (uint16_t)v;
    return true;
  }
  // Each channel keeps its top 5, 6 or 5 bits: #FF8000 gives 31, 32 and 0, which pack to 0xFC00.
  if (word.size() == 7 && word[0] == '#' && P_Hex(word, 1, 6, &v)) {
    *color = (uint16_t)((((v >> 19) & 0x1F) << 11) | (((v >> 10) & 0x3F) << 5) | ((v >> 3) & 0x1F));
    return true;
  }
  return false;
}

bool P_Coordinate(const P_CmdForm& form, int arg, const std::string& word, int limit, uint16_t* out,
                  std::string* error) {
  int64_t v = 0;
  if (!P_Number(word, &v)) {
    *error = std::string(form.name) + ": " + form.args[arg] + " '" + word + "' is not a whole number";
    return false;
  }
  // The limit is exclusive. Checking the 64-bit value before the narrowing cast keeps a number
  // such as 65536 from wrapping to 0.
  if (v < 0 || v >= limit) {
    *error = std::string(form.name) + ": " + form.args[arg] + " " + word + " is off the screen (0.." +
             std::to_string(limit - 1) + ")";
    return false;
  }
  *out = (uint16_t)v;
  return true;
}

// w[0] is the command name, so arguments start at w[1]. The caller must already have matched the
// word count to form.nargs, because nothing here checks the size of w.
bool P_Arguments(const P_CmdForm& form, const std::vector<std::string>& w, sim_cmd_t* cmd, std::string* error) {
  switch (form.kind) {
    case SIM_CMD_TAP:
    case SIM_CMD_PRESS:
    case SIM_CMD_MOVE:
    case SIM_CMD_EXPECT:
      if (!P_Coordinate(form, 0, w[1], SIM_LCD_W, &cmd->x, error)) return false;
      if (!P_Coordinate(form, 1, w[2], SIM_LCD_H, &cmd->y, error)) return false;
      if (form.kind == SIM_CMD_EXPECT && !P_Color(w[3], &cmd->color)) {
        *error = "expect: bad colour '" + w[3] + "' (write RGB565 as 0x0000..0xFFFF or 24-bit as #RRGGBB)";
        return false;
      }
      return true;
    case SIM_CMD_WAIT: {
      int64_t v = 0;
      if (!P_Number(w[1], &v)) {
        *error = "wait: MS '" + w[1] + "' is not a whole number";
        return false;
      }
      if (v < 0 || v > (int64_t)SIM_SCRIPT_WAIT_MAX) {
        *error = "wait: " + w[1] + " ms is out of range (0.." + std::to_string(SIM_SCRIPT_WAIT_MAX) + ")";
        return false;
      }
      cmd->ms = (uint32_t)v;
      return true;
    }
    case SIM_CMD_SAVE:
      // The path is a single word, so it cannot contain blanks: "save my file.png" fails earlier
      // with 'file.png' as an extra argument.
      cmd->path = w[1];
      return true;
    case SIM_CMD_RELEASE:
      return true;
  }
  return true;
}

}  // namespace

// A blank or comment line returns true with has_cmd false, so callers must test both before using
// cmd. The line field is left at 0 for the caller to fill in.
bool sim_script_parse_line(const std::string& text, sim_cmd_t* cmd, bool* has_cmd, std::string* error) {
  *has_cmd = false;
  // The carriage return of a CRLF line end does not count towards the limit; P_Words later skips
  // it as a blank.
  const size_t length = !text.empty() && text.back() == '\r' ? text.size() - 1 : text.size();
  if (length > SIM_SCRIPT_LINE_MAX) {
    *error = "the line has " + std::to_string(length) + " characters, more than the " +
             std::to_string(SIM_SCRIPT_LINE_MAX) + " a line may have";
    return false;
  }
  const std::vector<std::string> words = P_Words(text);
  if (words.empty()) return true;
  const P_CmdForm* form = nullptr;
  for (const P_CmdForm& s : P_COMMANDS) {
    if (words[0] == s.name) form = &s;
  }
  if (form == nullptr) {
    std::string known;
    for (const P_CmdForm& s : P_COMMANDS) known += std::string(known.empty() ? "" : ", ") + s.name;
    *error = "unknown command '" + words[0] + "' (commands: " + known + ")";
    return false;
  }
  // The count of arguments given is also the index of the first missing one: "tap 5" has given =
  // 1, and args[1] names Y.
  const int given = (int)words.size() - 1;
  if (given < form->nargs) {
    *error = std::string(form->name) + ": missing " + form->args[given] + " (usage: " + P_Usage(*form) + ")";
    return false;
  }
  if (given > form->nargs) {
    *error = std::string(form->name) + ": extra argument '" + words[(size_t)form->nargs + 1] +
             "' (usage: " + P_Usage(*form) + ")";
    return false;
  }
  *cmd = sim_cmd_t{form->kind, 0, 0, 0, 0, std::string(), 0};
  if (!P_Arguments(*form, words, cmd, error)) return false;
  *has_cmd = true;
  return true;
}

// Parsing goes on after a bad line, so that error collects one message per failing line. When it
// returns false, the script still holds the commands that were accepted.
bool sim_script_parse(const std::string& file, const std::string& text, sim_script_t* script, std::string* error) {
  script->file = file;
  script->cmds.clear();
  error->clear();
  int line = 0;
  int pressed_on = 0;  // line of the press that holds the finger down; 0 when up
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without a newline ends at the text's end. A final newline adds no empty line,
    // because pos then equals the size and the loop stops.
    if (end == std::string::npos) end = text.size();
    line++;
    sim_cmd_t cmd;
    bool has_cmd = false;
    std::string message;
    if (sim_script_parse_line(text.substr(pos, end - pos), &cmd, &has_cmd, &message) && has_cmd) {
      // A tap presses and lifts by itself, so it needs the finger up and leaves pressed_on
      // unchanged.
      const bool needs_up = cmd.kind == SIM_CMD_TAP || cmd.kind == SIM_CMD_PRESS;
      const bool needs_down = cmd.kind == SIM_CMD_MOVE || cmd.kind == SIM_CMD_RELEASE;
      const char* name = P_Spec(cmd.kind)->name;
      if (needs_up && pressed_on != 0) {
        message = std::string(name) + ": the finger is already down (pressed on line " +
                  std::to_string(pressed_on) + ")";
      } else if (needs_down && pressed_on == 0) {
        message = std::string(name) + ": the finger is not down (press it first)";
      } else {
        if (cmd.kind == SIM_CMD_PRESS) pressed_on = line;
        if (cmd.kind == SIM_CMD_RELEASE) pressed_on = 0;
        cmd.line = line;
        script->cmds.push_back(cmd);
      }
    }
    // Blank lines and accepted commands leave message empty, so a non-empty message is what marks
    // a failed line.
    if (!message.empty()) *error += file + ":" + std::to_string(line) + ": " + message + "\n";
    pos = end + 1;
  }
  return error->empty();
}

// If the file cannot be read or is too large, script is left untouched; otherwise sim_script_parse
// overwrites it, even when it then reports errors.
bool sim_script_load(const std::string& path, sim_script_t* script, std::string* error) {
  const std::string cannot = "cannot read script " + path + ": ";
  FILE* f = fopen(path.c_str(), "rb");
  if (f == nullptr) {
    *error = cannot + strerror(errno) + "\n";
    return false;
  }
  // One byte past the limit is read to tell a file at the limit from a
  // larger one (or an endless one such as /dev/zero).
  std::string text;
  // The size is tested before each read, so text can pass the limit by up to one buffer before the
  // loop ends.
  char buf[4096];
  size_t n;
  while (text.size() <= SIM_SCRIPT_SIZE_MAX && (n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  // The error number is saved before fclose, which may change errno.
  const int read_errno = ferror(f) ? errno : 0;
  fclose(f);
  if (read_errno != 0) {
    *error = cannot + strerror(read_errno) + "\n";
    return false;
  }
  if (text.size() > SIM_SCRIPT_SIZE_MAX) {
    *error = cannot + "larger than the " + std::to_string(SIM_SCRIPT_SIZE_MAX) + " bytes a script may have\n";
    return false;
  }
  return sim_script_parse(path, text, script, error);
}

// The result is a line without its newline, and cmd.line is not part of it. Colours are written in
// the 0xRRRR form, which P_Color reads back unchanged.
std::string sim_script_format(const sim_cmd_t& cmd) {
  const std::string name = P_Spec(cmd.kind)->name;
  const std::string at = " " + std::to_string(cmd.x) + " " + std::to_string(cmd.y);
  switch (cmd.kind) {
    case SIM_CMD_TAP:
    case SIM_CMD_PRESS:
    case SIM_CMD_MOVE:
      return name + at;
    case SIM_CMD_RELEASE:
      return name;
    case SIM_CMD_WAIT:
      return name + " " + std::to_string(cmd.ms);
    case SIM_CMD_SAVE:
      return name + " " + cmd.path;
    case SIM_CMD_EXPECT: {
      // Holds "0x", four digits and the terminator, 7 bytes in all.
      char hex[8];
      snprintf(hex, sizeof hex, "0x%04X", cmd.color);
      return name + at + " " + hex;
    }
  }
  return name;
}

std::string sim_script_color_name(uint16_t color) {
  char text[24];
  snprintf(text, sizeof text, "0x%04X (#%06X)", color, (unsigned)sim_color_rgb888(color));
  return text;
}

// ---- Recording ---------------------------------------------------------------

namespace {

// Flushing after each line keeps the recording current on disk even if the session ends without
// sim_record_close.
void P_RecordLine(sim_recorder_t* rec, const std::string& line) {
  fprintf(rec->file, "%s\n", line.c_str());
  fflush(rec->file);
}

// last_ms is the time that the waits written so far add up to. With last_ms at 100 and now_ms at
// 250 this writes "wait 150" and moves last_ms to 250; a time that is not later writes nothing.
void P_RecordWaitUntil(sim_recorder_t* rec, uint64_t now_ms) {
  if (now_ms <= rec->last_ms) return;
  sim_cmd_t wait = {SIM_CMD_WAIT, 0, 0, 0, 0, std::string(), 0};
  // Waits longer than one command allows are split.
  while (now_ms > rec->last_ms) {
    const uint64_t step = now_ms - rec->last_ms;
    wait.ms = (uint32_t)(step > SIM_SCRIPT_WAIT_MAX ? SIM_SCRIPT_WAIT_MAX : step);
    P_RecordLine(rec, sim_script_format(wait));
    rec->last_ms += wait.ms;
  }
}

}  // namespace

// An existing file at path is overwritten. On failure rec->file stays null, which turns later
// sim_record_cmd and sim_record_close calls into no-ops.
bool sim_record_open(sim_recorder_t* rec, const std::string& path, std::string* error) {
  rec->file = fopen(path.c_str(), "w");
  rec->last_ms = 0;
  if (rec->file == nullptr) {
    *error = "cannot write " + path + ": " + strerror(errno);
    return false;
  }
  // The leading # makes the parser skip this line when the recording is played.
  P_RecordLine(rec, "# Touches of a KOVA simulator session; waits in virtual milliseconds from the reset.");
  return true;
}

void sim_record_cmd(sim_recorder_t* rec, uint64_t now_ms, const sim_cmd_t& cmd) {
  if (rec->file == nullptr) return;
  P_RecordWaitUntil(rec, now_ms);
  P_RecordLine(rec, sim_script_format(cmd));
}

void sim_record_close(sim_recorder_t* rec, uint64_t now_ms) {
  if (rec->file == nullptr) return;
  // The closing wait keeps the idle time after the last touch, so that playback also runs up to
  // the session's end.
  P_RecordWaitUntil(rec, now_ms);
  P_RecordLine(rec, "# end of the session at " + std::to_string(now_ms) + " ms");
  fclose(rec->file);
  rec->file = nullptr;
}
