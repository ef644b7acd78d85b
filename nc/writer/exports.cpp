// The NC program writer's and file export's exports, defined from their export table.
#include "platform/abi/export_define.h"
#include "nc/writer/flank_chamfer_blocks.h"
#include "nc/writer/nc_file_export.h"
#include "nc/writer/nc_macro_writer.h"
#include "nc/writer/path_point_block.h"
#include "nc/writer/positioning_block.h"
#include "nc/writer/semitop_block.h"
#include "nc/writer/writer_settings.h"

#include "nc/writer/exports.inc"
