// The ball end-mill chamfer, deburring and semi-top tip chamfer exports, defined from
// their export table.
#include "chamfer/ball_semitop/ball_deburr.h"
#include "chamfer/ball_semitop/ball_side_chamfer.h"
#include "chamfer/ball_semitop/clear_results_macros.h"
#include "chamfer/ball_semitop/process_run_macros.h"
#include "chamfer/ball_semitop/semitop_chamfer.h"
#include "platform/abi/export_define.h"

#include "chamfer/ball_semitop/exports.inc"
