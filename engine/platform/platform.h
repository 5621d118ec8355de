#pragma once
// The platform module: everything the engine needs from the machine it runs on.
//
// Log (log.h)
//   Log(level, text), LogInfo / LogWarning / LogError   one line to the current sink
//   SetLogSink(sink), SetLogThreshold(level)            where lines go, which are dropped
//   LogCapture                                          records lines while alive (tests)
//
// Key-value store (key_value_store.h)
//   KeyValueStore::Open(file) / OpenInMemory()          integers under text keys, in a SQLite file or in memory
//   GetInt / SetInt, HasKey / DeleteKey, IsPersistent
//
// Analytics (analytics.h)
//   Analytics                                           LevelStarted(level), LevelFinished(level, completed, score)
//   JsonLinesAnalytics(file)                            appends one JSON line per report to a file
//   RecordingAnalytics, AnalyticsReport                 keeps the reports (tests)
//
// Data sync (data_sync.h)
//   DataFolderChanged()                                 written files should be kept (a browser copies them)
//
// Decimal text (decimal_text.h)
//   ShortestDecimal(value)                              a float as the shortest text that reads back the same
//
// Random (random.h)
//   Random(seed), Seed, Range, Value                    the one seedable generator
//
// The window, its fingers, vibration and the per-user data folder come through SDL: engine/window.

#include "engine/platform/analytics.h"
#include "engine/platform/data_sync.h"
#include "engine/platform/decimal_text.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
