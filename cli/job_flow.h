// The main job of the front end: a saved job to its NC program file and its charts, run
// on the stand-in host through the library's exports exactly as the workbook's buttons
// call them (job_command.cpp and sample_command.cpp name the stages).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/value/object.h"
#include "standin/application.h"
#include "standin/loader.h"

namespace hxk::standin {
class Control;
class Worksheet;
}

namespace hxk::cli {

struct JobOptions {
    std::string library;   // the library file to load
    std::string jobs;      // the job database
    std::string settings;  // the settings database
    long id = 0;           // the saved job to load
    std::string out;       // the folder for the NC file and the charts
    bool yes = false;      // answer the run's questions yes
    bool times = false;    // print each stage's time on standard error
    // For `hxk chart`: the one chart to draw after the processes ran, instead of the NC
    // program and every chart.
    std::string chartSheet;
    std::string chartName;
    std::string chartFile;
    // For `hxk sample`: the inputs to type in (see JobSession::typeInputs); the two
    // databases are made new.
    std::string inputs;
    // The workbook's own cells, in the same form: inputs that live in the workbook file
    // and not in a saved job (the radial sheet's approach display step, the deburring's
    // fillet generating diameter). A workbook the user keeps has them from the last time
    // they were typed; the stand-in's workbook is new at every run, so the job types them
    // after the load (the sample after its inputs).
    std::string cells;
    // For `hxk sample`: the end mills to register in the catalogue and apply to the
    // process sheets through the end-mill dialog (see JobSession::applyEndMills).
    std::string endMills;
};

struct ProcessGroup;

// One run of the job on a stand-in workbook of its own. `run` does every stage in order;
// the stages are also there one by one, each answering whether it succeeded (its failure
// already reported on standard error).
class JobSession {
public:
    explicit JobSession(const JobOptions& options);
    ~JobSession();
    JobSession(const JobSession&) = delete;
    JobSession& operator=(const JobSession&) = delete;

    // 0 when the NC file (or the one chart) was written, 1 otherwise; a run that fails
    // removes the files it wrote into the output folder.
    int run();
    // The sample: new databases set up, the inputs typed in, the processes run and the
    // job saved; 0 when both databases were made and the job is stored. It refuses a
    // database file that exists, and a sample that fails removes the files it made.
    int makeSample();

    // What the run needs of the files it names, before any work: the line files readable
    // files; for a job, each database a database file of its own kind; for the sample, no
    // database file there yet; the output folder an existing folder that can be written.
    bool checkFiles(bool sample);
    // The lines of the line files read for their form alone, so that a mistake in any of
    // them is named before the work.
    bool checkLineForms();
    // The equipment setting that the saved job names (wsNcProgram J17) held by the
    // settings database, which the NC program needs; the sample's, once its new settings
    // database is set up, before the inputs are typed.
    bool checkJobEquipment();
    bool checkSampleEquipment();
    // Runs one stage, timed with --times, with what it printed and whatever escaped it.
    bool stage(const char* name, const std::function<bool()>& body);
    bool open();
    // The menu's two file choosers answered with the databases' paths; the point also
    // lists the saved jobs, as the saved-jobs sheet shows them.
    bool chooseDatabases();
    bool pointDatabases();
    bool load();
    // The workbook's own cells typed in (nothing when there is no such file).
    bool typeCells();
    // The end mills of a file put into the process sheets' tool blocks as a user does it
    // (nothing when there is no such file): from each tool column, the end-mill dialog
    // opened, the end mill added to the catalogue the first time (its fields typed into the
    // dialog) and selected from it after that, the column's header picked as the chamfer
    // condition, and the end mill applied. Lines of the file, each a list of fields
    // separated by spaces (a field with spaces in double quotes):
    //     endmill MODEL TYPE MAKER noseR topland taperAng cutLength shoulderAng shankDia rotation feed
    //     apply SHEET COLUMN MODEL
    // blank lines and lines starting with # are skipped.
    bool applyEndMills();
    bool runProcesses();
    bool createProgram();
    bool exportProgram();
    // Every chart picture that writeCharts writes into the output folder can be written
    // there (no folder has its name), named before the program is written.
    bool checkPictures();
    bool writeCharts();
    bool writeOneChart();
    // Makes both database files new (the settings file with the end-mill table that such a
    // file comes with) and lets the database set-up dialog create their tables and the
    // 5-axis master equipment setting.
    bool setUpDatabases();
    // Types the inputs of a file into the sheets, one a line, as the user types them (each
    // entered with Enter):
    //     SHEET ADDRESS VALUE
    // SHEET a code name, VALUE a number or a text in double quotes ("" the empty text);
    // blank lines and lines starting with # are skipped.
    bool typeInputs(const std::string& file);
    // The gear input sheet's full refresh: the gear's profile and hob generation drawn
    // from the typed inputs, as a saved job's load does.
    bool refreshGear();
    // The equipment setting named on the NC program sheet (J17) applied to the NC settings
    // sheet from the settings database, as a saved job's load applies it.
    bool applyEquipment();
    // The charts' windows set from the gear data as a saved job's load sets them: the gear
    // sheet's chart and the process sheets' tooth-space windows, so that the sample draws
    // the pictures that its saved job draws.
    bool scaleCharts();
    // Closes the workbook answering yes to saving the current job, the workbook's own way
    // of storing a job; true when the job got its ID.
    bool saveByClosing();

    standin::Application& application() { return *app_; }
    // The library of the session; only after a successful `open`.
    standin::Library& library() { return *lib_; }
    // Where the exported NC file lies; empty before a successful export.
    const std::string& ncFile() const { return ncFile_; }
    // The files of charts written, in order.
    const std::vector<std::string>& chartFiles() const { return chartFiles_; }

    // A runtime error that reached an export's trap (the host's error disposition).
    void noteRuntimeError(std::int32_t number) { runtimeError_ = number; }

private:
    int runFromFiles();
    int makeSampleFromInputs();
    // The names that the output folder holds before the run, whose files a failed run keeps.
    void noteOutputFolder();
    // The NC program and the pictures that a failed run wrote into the output folder,
    // removed (a file of the same name that was there before the run stays).
    void removeWrittenFiles();
    // What a run that succeeded wrote and saved, on standard output.
    void announce();
    // Calls `file` with each chart picture that the charts of the processes that ran give
    // (sheet, chart number, path), as long as it answers true.
    bool eachPicture(const std::function<bool(standin::Worksheet&, std::size_t, const std::string&)>& file);
    void complain(const std::string& message);
    void printBoxes();
    bool press(const char* exportName, const std::string& what, std::vector<Variant> args = {});
    bool checked(std::size_t failuresBefore, const std::string& what);
    bool click(standin::Control& control, const std::string& what);
    bool act(const std::string& what, const std::function<void()>& body);
    bool eachLine(const std::string& file, const std::string& what,
                  const std::function<bool(const std::string& line, const std::string& where)>& line);
    bool writeChart(standin::Worksheet& sheet, std::size_t number, const std::string& file);

    const JobOptions& o_;
    Ref<standin::Application> app_;
    std::unique_ptr<standin::Library> lib_;
    std::size_t printed_ = 0;
    std::int32_t runtimeError_ = 0;
    std::vector<const ProcessGroup*> ranGroups_;
    std::string ncFile_;
    std::vector<std::string> chartFiles_;
    // The database files this run made, for the sample's removal when it fails.
    std::vector<std::string> madeDatabases_;
    // The equipment name that the sample's inputs type into wsNcProgram J17, if they do.
    std::optional<std::string> typedEquipment_;
    // The files this run began to write outside the library (the chart pictures), for the
    // removal when it fails.
    std::vector<std::string> writtenFiles_;
    std::set<std::string> outputBefore_;
    // The ID of the job that the sample saved; empty before the save.
    std::string savedJob_;
};

// Why the library file cannot be loaded, by its full path; empty when it can.
std::string cannotLoad(const std::string& library);

// Runs the job (JobSession::run). Every message box of the run goes to standard error,
// what was written to standard output.
int runJob(const JobOptions& options);

}  // namespace hxk::cli
