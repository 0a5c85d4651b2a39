#pragma once
// Records as JSON: one object per dump, every field by the name the record's
// layout table gives it, values as held in the record (offsets removed).

#include <string>
#include <string_view>

#include "cli/json.h"
#include "model/sysex.h"

namespace vantor::cli {

// The kind of a dump by its opcode and length: "program", "mix", "effects",
// "global", or empty for anything else.
std::string dumpKind(std::string_view message);

// The record's name as stored (programs and mixes; empty for the others).
std::string dumpName(std::string_view message);

// The JSON object of one dump of a known kind.
Json decodeDump(std::string_view message);

// The dump of a program, mix, effects or global object. Every field must be
// present, known, of its type and within its range; on failure `error` names
// the field and what is wrong with it, and nothing is returned. `qsModel`
// decides the new-model flag of a program.
struct EncodeResult {
  SysexString message;
  std::string error;
  bool ok() const { return error.empty(); }
};
EncodeResult encodeDump(const Json& object, int qsModel);

}  // namespace vantor::cli
