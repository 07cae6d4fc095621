#pragma once

// Table files in the output folder. A file is written whole or not at all: the
// text is encoded and written to a temporary file beside the target, in pieces
// of whole lines so that a large table is never held in memory twice, and
// renamed over the target at the end; on any failure the temporary file is
// removed and an earlier file of that name stays untouched.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/match_list_reader.h"
#include "league/settings.h"
#include "text/atomic_file.h"
#include "output/sink.h"

namespace punktomat::output {

// The folder under the working directory that receives every table file.
inline constexpr std::string_view kTablesFolder = "Tabele";

// Why the tables folder at `folder` may not receive files, "" when it may: a
// symbolic link or a folder of another user (root aside) could send the
// files wherever its owner likes. A missing folder is left to the writes.
std::string tables_folder_refusal(const std::string& folder);
// The rule itself, for a folder's lstat and the running user.
// Symlink -> "… jest dowiązaniem symbolicznym …", uid 1001 for user 1000 -> "… należy do innego użytkownika …".
std::string tables_folder_refusal(unsigned mode, unsigned owner, unsigned user);

// What names every file of a run: the league's name, and for a table after a
// round or on a day that part of the season, so that such a table never
// replaces the whole season's files. Only ASCII letters, digits, "_" and "-"
// are added; the day is RRRR-MM-DD, which sorts as the days do.
// "liga" after round 3 -> "liga_po_3_kolejce", on 20240928 ->
// "liga_stan_na_2024-09-28", both -> "liga_po_3_kolejce_stan_na_2024-09-28".
std::string file_stem(std::string_view league, const league::MatchListLimits& limits);

// "./Tabele/" + league + "_" + kind + "." + ext, e.g. "./Tabele/liga1_standardowa.txt".
std::string file_path(std::string_view league, std::string_view kind, std::string_view extension);
// "./Tabele/" + league + "." + ext: the files of the whole run, e.g. "./Tabele/liga1.html".
std::string league_file_path(std::string_view league, std::string_view extension);

class OutputFile {
 public:
  OutputFile(std::string path, std::string encoding);
  ~OutputFile();  // an unfinished temporary file is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  void line(std::string_view utf8);  // the line and "\n"
  // Encodes and writes the rest, puts the file in place; false (with `blad()`
  // set) when anything failed.
  bool close();
  const std::string& path() const { return path_value_; }
  const std::string& error() const { return error_; }

 private:
  bool send();                        // encodes the collected lines and appends them to the temporary file
  void abandon();                        // removes the temporary file after a failure
  bool fail(std::string_view description);  // records "<path>: <opis>", gives the file up; false

  std::string path_value_;
  std::string encoding_;
  std::string body_;  // lines not yet written
  std::string error_;
  std::optional<text::AtomicFile> file_;  // made with the first piece
  std::size_t sent_rows_ = 0;  // lines already written, for the line number of an error
  bool closed_ = false;
};

// Closes the files in order; for each failure, after the table's pane lines:
// "Nie można zapisać pliku <path>." to the pane and the reason to sink.detail().
// Returns false when any file failed.
bool close_files(std::vector<OutputFile*> files, Sink& pane);

// Writes `text` (UTF-8, ending with a line break) whole to `path` as a table
// file in UTF-8, whatever the output encoding; a failure is reported as
// close_files() does. The web page and the JSON document go this way.
bool write_whole_file(const std::string& path, std::string_view text, Sink& pane);

// The sinks of one table whose .txt file is opened before its .csv file: text
// lines go to the pane and then to the .txt file, CSV records to the .csv file;
// a file exists only when its setting is on, so nothing is touched otherwise.
class TableOutput {
 public:
  TableOutput(const Settings& u, std::string_view league, std::string_view kind, Sink& pane);
  void text(std::string_view line);
  void csv(std::string_view record);
  // Closes .txt then .csv and reports failures after the table's lines.
  bool close();

 private:
  Sink& pane_;
  std::optional<OutputFile> txt_;
  std::optional<OutputFile> csv_;
};

}  // namespace punktomat::output
