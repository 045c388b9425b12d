// SPDX-License-Identifier: MIT
// kovagen: screen descriptions (JSON) turned into KOVA builder code, and
// played on the running library. The command-line tool, the designer page
// (the same code compiled to WebAssembly) and the tests call these
// functions; the generator and the player walk one list of calls made
// from a description, so the code they produce and the screen they show
// cannot disagree.
//
// A description, version 1 (docs/screen-format.md gives every field):
//
//   {
//     "format": "kova-screen", "version": 1,
//     "windows": [
//       { "kind": "main", "nr": 1, "name": "MainWindow_01",
//         "set": { ...window setters... },
//         "widgets": [
//           { "type": "label", "name": "title", "x": 10, "y": 10, "w": 220, "h": 35,
//             "set": { "Text": "KOVA V:1.3" } } ] },
//       { "kind": "child", "nr": 10, "name": "ChildWindow_10",
//         "x": 20, "y": 20, "w": 200, "h": 200, "widgets": [ ... ] } ] }
//
// A widget's geometry fields are those of its type's create call ("x",
// "y", "w", "h", or "x", "y", "size", or "x", "y" alone); "set" holds the
// setters that differ from the defaults, keyed by the setter's name in the
// types table, with one value per argument (an array for more than one).
#ifndef KOVAGEN_H
#define KOVAGEN_H

#include <cstdint>
#include <string>

// Where a description is wrong: "FILE: window W: widget N: field F: what".
struct kovagen_error_t {
  std::string file;
  std::string window;   // empty when the fault is outside any window
  std::string widget;   // empty when the fault is not in a widget
  std::string field;    // empty when no field is to blame
  std::string message;
};

// The message as one line, every part that is known.
std::string kovagen_error_text(const kovagen_error_t& e);

// Checks a description and writes the builders: `source` (one builder
// `void create_NAME(void)` per window, the create call and the setters
// that differ from the defaults) and `header` (the builders and the
// handlers the description names), which includes are named after `stem`.
// False, with `error` filled and nothing written, for a bad description.
bool kovagen_generate(const std::string& json, const std::string& file, const std::string& stem,
                      std::string* source, std::string* header, kovagen_error_t* error);

// The handlers the description names as functions that do nothing, for a
// program that only shows the screens (NAME_stubs.cpp beside the builders).
bool kovagen_generate_stubs(const std::string& json, const std::string& file, const std::string& stem,
                            std::string* stubs, kovagen_error_t* error);

// Checks a description and builds its windows on the running library
// (KOVA_Init done, nothing created yet), making the same calls, in the same
// order, as the generated builders. Handlers named in it are bound to a
// function that does nothing. The texts it gives the widgets live until
// the next kovagen_play. False, with `error` filled and nothing
// created, for a bad description.
bool kovagen_play(const std::string& json, const std::string& file, kovagen_error_t* error);

// The table of widget types as JSON, for the designer's palette and its
// property panel: per type its name, its create call's geometry and
// minimum and default size, and every setter with its arguments (kind,
// range, default); the fonts, pictures and enumerations by name.
const char* kovagen_types_json(void);

#endif
