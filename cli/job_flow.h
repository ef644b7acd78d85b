// The main job of the front end: a saved job to its NC program file and its charts, run
// on the stand-in host through the library's exports exactly as the workbook's buttons
// call them (see job_flow.cpp for the stages).
#pragma once

#include <string>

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
};

// Runs the job; 0 when the NC file (or the one chart) was written, 1 otherwise. Every
// message box of the run goes to standard error, what was written to standard output.
int runJob(const JobOptions& options);

}  // namespace hxk::cli
