#pragma once
// Statement capture at the database layer: drivers that wrap the embedded
// driver and record every statement text a connection runs, with its bound
// values, before it reaches the engine.
//   "RECORDING"  host connections: dba_open("recording:PATH;...")
//   "ORACLE"     a database component's own connections (it replaces the
//                embedded default for the rest of the test binary)
#include <string>
#include <vector>

#include "db/bind_value.h"

namespace testdb {

struct RecordedStatement {
    std::string text;
    std::vector<db::BindValue> params;
};

// Registers both drivers once per process.
void installRecordingDrivers();

std::vector<RecordedStatement>& recordedStatements();
std::vector<std::string> recordedTexts();
void clearRecordedStatements();

}  // namespace testdb
