#include "cli/cli.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/build_info.h"
#include "app/presets.h"
#include "app/run.h"
#include "app/settings_file.h"
#include "cli/arguments.h"
#include "cli/window_process.h"
#include "league/league.h"
#include "output/html_page.h"
#include "output/sink.h"
#include "text/atomic_file.h"
#include "text/shown_name.h"

namespace punktomat::cli {

using namespace punktomat::app;

namespace {

// Standard output could not take everything: a full disk, a closed pipe.
constexpr int kExitErrorCode = 4;

// Pane lines to standard output; reasons of failures to standard error. After
// the first failed write nothing more is tried: the run goes on for its files.
class StdoutSink : public output::Sink {
 public:
  // stdio's own fixed buffer batches the writes; no buffer of ours grows with
  // the table.
  void line(std::string_view text) override {
    if (error_ != 0) {
      return;
    }
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fputc('\n', stdout) == EOF) {
      error_ = errno;
    }
  }
  void detail(std::string_view text) override {
    flush();
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
  // Everything out; errno of the first failure, 0 when all was written.
  int flush() {
    if (error_ == 0 && std::fflush(stdout) != 0) {
      error_ = errno;
    }
    return error_;
  }

 private:
  int error_ = 0;
};

// Exit status of an option value that does not fit (an excluded team the file
// lacks, a setting's value), as for a read failure: nothing is built.
constexpr int kBadValueStatus = 2;

// A wrong option value, after its reason (when there is one), named with the
// value as typed and the way to the help.
int bad_value(std::string_view option, std::string_view value, std::string_view reason = {}) {
  if (!reason.empty()) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(reason.size()), reason.data());
  }
  std::fprintf(stderr, "Zła wartość opcji %.*s: „%.*s”. Opis opcji: punktomat --help\n",
               static_cast<int>(option.size()), option.data(), static_cast<int>(value.size()), value.data());
  return kBadValueStatus;
}

// Every stored setting, section by section as the file holds them: the key
// with its default as a file line, then what it accepts and what it does.
void list_keys(output::Sink& out) {
  std::string_view section;
  for (const SettingDescriptor& o : settings_table()) {
    if (o.section != section) {
      section = o.section;
      out.line((section == kSettingsSections.front() ? "[" : "\n[") + std::string(section) + "]");
    }
    out.line(std::string(o.key) + " = " + std::string(o.default_value));
    out.line("    " + std::string(o.meaning));
    out.line("    wartości: " + std::string(o.allowed));
  }
}

// One --ustaw KLUCZ=WARTOŚĆ: the setting and its value, or the exit status
// of the refusal, said on standard error.
struct SettingForRun {
  const SettingDescriptor* setting = nullptr;
  std::string value;
};
std::optional<SettingForRun> parse_setting_for_run(const std::string& typed, int& status) {
  status = kBadValueStatus;
  const auto equals = typed.find('=');
  if (equals == std::string::npos) {
    bad_value("--ustaw", typed, "Podaj klucz i wartość, np. --ustaw separator_wyniku=:");
    return std::nullopt;
  }
  const std::string key = typed.substr(0, equals);
  SettingForRun s{find_setting(key), typed.substr(equals + 1)};
  if (s.setting == nullptr) {
    bad_value("--ustaw", typed, "Nie ma klucza „" + key + "”. Listę kluczy podaje: punktomat --klucze");
    return std::nullopt;
  }
  Settings probe;
  if (!set_for_run(probe, *s.setting, s.value)) {
    bad_value("--ustaw", typed,
             "Klucz " + std::string(s.setting->key) + " przyjmuje: " + std::string(s.setting->allowed) + ".");
    return std::nullopt;
  }
  return s;
}

int start(std::span<char* const> args, StdoutSink& output) {
  std::string error;
  const auto a = parse(args, error);
  if (!a) {
    std::fprintf(stderr, "%s\n\n%.*s", error.c_str(), static_cast<int>(kUsage.size()), kUsage.data());
    return 1;
  }
  if (a->help) {
    output.line(kUsage.substr(0, kUsage.size() - 1));
    return 0;
  }
  if (a->version) {
    output.line("punktomat " + std::string(version));
    return 0;
  }
  if (a->list_keys) {
    list_keys(output);
    return 0;
  }
  // Checked before anything is read, so a mistyped key costs no run.
  std::vector<SettingForRun> for_run;
  for (const std::string& typed : a->settings_for_run) {
    int status = 0;
    std::optional<SettingForRun> s = parse_setting_for_run(typed, status);
    if (!s) {
      return status;
    }
    for_run.push_back(std::move(*s));
  }
  // The presets' folder is looked for only by a run that uses them.
  std::filesystem::path presets_directory;
  std::vector<Preset> presets_list;
  if (a->presets_list || a->preset) {
    presets_directory = find_presets_directory();
    PresetsRead reading = read_presets(presets_directory);
    presets_list = std::move(reading.presets);
    for (const std::string& problem : reading.problems) {
      std::fprintf(stderr, "%s\n", problem.c_str());
    }
  }
  // Ids and values from preset files and the command line, shown as team names are.
  const auto shown = [](std::string_view s) { return text::shown_name(s); };
  if (a->presets_list) {
    if (presets_list.empty()) {
      std::fprintf(stderr, "Brak regulaminów w katalogu %s\n", shown(presets_directory.string()).c_str());
      return 1;
    }
    for (const Preset& r : presets_list) {
      output.line(shown(r.id));
      output.line("  " + shown(r.name) + "; obowiązuje: " + shown(r.in_force));
      output.line("  źródło: " + shown(r.source));
      output.line("  uwagi: " + shown(r.notes));
    }
    return 0;
  }
  const Preset* preset = nullptr;
  if (a->preset) {
    preset = find_preset(presets_list, *a->preset);
    if (preset == nullptr) {
      std::fprintf(stderr, "Nie ma regulaminu %s. Listę podaje: punktomat --regulaminy\n", shown(*a->preset).c_str());
      return 1;
    }
  }

  std::error_code ec;
  const std::filesystem::path directory = std::filesystem::current_path(ec);
  if (ec) {
    std::fprintf(stderr, "Nie można ustalić bieżącego katalogu: %s\n", text::error_description(ec.value()).c_str());
    return 1;
  }
  // The command line reads the settings but never saves them, so only the
  // record outlives start-up; the document's memory is free for the league.
  Settings u = [&] {
    SettingsState state = start_settings(directory, SettingsSave::never);
    if (!state.problem.empty()) {
      std::fprintf(stderr, "%s\n", state.problem.c_str());
    }
    return std::move(state.record);
  }();
  if (preset != nullptr) {
    for (const std::string& key : apply_preset(*preset, u)) {
      std::fprintf(stderr, "Regulamin %s ma nieczytelną wartość %s: przyjęto wartość domyślną.\n",
                   shown(preset->id).c_str(), shown(key).c_str());
    }
  }
  // After the preset: what is typed for this run is what counts.
  for (const SettingForRun& s : for_run) {
    set_for_run(u, *s.setting, s.value);
  }
  // A name that is a file stays as typed; otherwise the quoted or file:// form
  // a file manager gives is read as the path it means.
  std::string file = *a->file;
  if (!std::filesystem::is_regular_file(file, ec)) {
    file = path_from_entry(file);
  }
  if (std::filesystem::is_directory(file, ec)) {
    std::fprintf(stderr, "„%s” jest folderem, nie plikiem; podaj plik CSV z ligą.\n", a->file->c_str());
    return 1;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    std::fprintf(stderr, "Nie ma takiego pliku: %s\n", a->file->c_str());
    return 1;
  }

  std::optional<ExcludedTeams> excluded;
  if (a->excluded) {
    excluded = parse_excluded_teams(*a->excluded);
    if (!excluded) {
      return bad_value("--wykluczeni", *a->excluded,
                      "Pusta pozycja między przecinkami: podaj numery lub nazwy drużyn oddzielone przecinkami, "
                      "np. \"5,18\".");
    }
  }
  Job job = Job::for_file(file, excluded ? excluded->numbers : std::vector<Int>{});
  if (excluded) {
    job.excluded_names = excluded->names;
  }
  job.limits = a->limits;
  if (a->explain) {
    u.output_explanation = 1;
  }

  if (a->html) {
    u.save_html_file = 1;
  }
  if (a->json) {
    u.save_json_file = 1;
  }
  // A PDF or image target that will be refused is refused before any file
  // is written.
  for (const std::optional<std::string>* target : {&a->pdf, &a->image}) {
    if (!*target) {
      continue;
    }
    if (const std::string refusal = text::export_target_refusal(**target); !refusal.empty()) {
      output.line("Nie można zapisać pliku " + **target + ".");
      output.detail(**target + ": " + refusal);
      return 3;
    }
  }
  league::League league;
  const bool render = a->pdf || a->image;
  output::TableSet tables;
  switch (make_tables(job, u, league, output, render ? &tables : nullptr)) {
    case RunOutcome::ok:
      return render ? render_to_files(a->pdf, a->image, tables) : 0;
    case RunOutcome::read_error:
      return 2;
    case RunOutcome::write_error:
      return 3;
    case RunOutcome::bad_excluded_teams:
      return bad_value("--wykluczeni", *a->excluded);
    case RunOutcome::bad_round_limit:
      return bad_value("--do-kolejki", std::to_string(*a->limits.to_round));
    case RunOutcome::bad_date_limit:
      return bad_value("--do-dnia", *a->date_text);
  }
  return 0;
}

}  // namespace

bool asked_for_command_line(std::span<char* const> args) {
  return !args.empty() && std::string_view(args[0]) != kWindowOption;
}

int start_command_line(std::span<char* const> args) {
  // A reader that goes away (`| head`) must not end the run before its files
  // are written; the failed write is reported like any other.
  std::signal(SIGPIPE, SIG_IGN);
  // The tables of a large league run to tens of MiB on standard output: into
  // a file or a pipe they go in large pieces, not stdio's 4 KiB; a terminal
  // keeps its line buffering.
  if (::isatty(STDOUT_FILENO) == 0) {
    static char buffer[std::size_t{1} << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  }
  StdoutSink output;
  const int code = start(args, output);
  if (const int error = output.flush(); error != 0) {
    std::fprintf(stderr, "Nie udało się wypisać tabel na standardowe wyjście (%s).\n", text::error_description(error).c_str());
    // A failed read or table file keeps its own status, reported on standard error too.
    return code == 0 ? kExitErrorCode : code;
  }
  return code;
}

}  // namespace punktomat::cli
