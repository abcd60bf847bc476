#pragma once
// What a page says, and what goes wrong in it, for the person writing the page: its console lines,
// its uncaught script errors and a page that could not be loaded go to standard error and the
// trace log, each line starting with where it came from (the page's URL, and the line where the
// engine knows it). Nothing the page or the host sees changes.
//
// Errors are reported once per place and message and then counted: while one repeats, a line with
// the count comes at most every few seconds, and one more when the engine stops. Console lines are
// the page's output and show as they come, each one, up to a number every few seconds; beyond that
// they are counted, and the count is shown when the next lines may show again, or when the engine
// stops. Very long texts are cut.
#include <string>

namespace CEFClient {

// A console line of a page from `where` ("<URL>:<line>"): "Page console <where>: <message>".
void ReportPageConsoleLine(const std::string& where, const std::string& message);
// An error of a page at `where`: "Page error in <where>: <message>", once, then counted.
void ReportPageError(const std::string& where, const std::string& message);
// The counts of repeated errors and of console lines not shown; everything is forgotten. Called
// when the engine stops.
void FlushPageReports();

}  // namespace CEFClient
