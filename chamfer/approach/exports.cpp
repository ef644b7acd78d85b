// The flank chamfer modules' exports, defined from their export table.
#include "chamfer/approach/axial_flank_chamfer.h"
#include "chamfer/approach/axial_root_chamfer.h"
#include "chamfer/approach/radial_chamfer.h"
#include "platform/abi/export_define.h"

#include "chamfer/approach/exports.inc"
