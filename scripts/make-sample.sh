#!/usr/bin/env bash
# Makes the sample databases of the repository through the system's own paths: sets up a
# fresh machine and builds both presets, then has the front end make a new settings
# database and job database with the database set-up dialog (tables and the 5-axis master
# equipment setting), type in the sample job of samples/sample-inputs.txt, put the end mills
# of samples/end-mills.txt into its tool blocks through the end-mill dialog (which keeps
# them in the settings database's catalogue), run its processes and save the job by closing the workbook. The files go in samples/:
# samples/settings.accdb and samples/jobs.accdb (job 1). An existing pair is replaced only
# when the new one was made whole.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/x64/hxk sample --inputs samples/sample-inputs.txt --end-mills samples/end-mills.txt \
  --cells samples/workbook-cells.txt \
  --settings "$work/settings.accdb" --jobs "$work/jobs.accdb"
mv -f "$work/settings.accdb" samples/settings.accdb
mv -f "$work/jobs.accdb" samples/jobs.accdb
echo "samples/settings.accdb and samples/jobs.accdb made"
