// The sequence labels of the NC program.
#include "nc/writer/sequence_labels.h"

#include "nc/planning/process_table.h"
#include "platform/value/convert.h"

namespace hxk::writer {

namespace {

std::int16_t kindOf(const Array& table, std::int32_t row) { return toInteger(table(row, planning::kColumnKind)); }

// The kinds the writer writes a block for; any other kind writes nothing for its row.
bool writesBlock(std::int16_t kind) { return kind >= planning::kPositioning && kind <= planning::kSemitopChamfer; }

bool hasToothLoop(std::int16_t kind) { return writesBlock(kind) && kind != planning::kPositioning; }

// Whether some row's loop head (row·"1") or exit (row·"2") is the label `label`.
bool isLoopLabel(std::int32_t label, const Array& table) {
    const std::int32_t row = label / 10, digit = label % 10;
    return (digit == 1 || digit == 2) && row >= 1 && row <= table.ubound(1) && hasToothLoop(kindOf(table, row));
}

}  // namespace

std::int32_t closingLabel(const Array& table) {
    std::int32_t label = table.ubound(1) + 1;
    while (isLoopLabel(label, table)) ++label;
    return label;
}

std::int32_t skipTarget(std::int32_t row, const Array& table) {
    const std::int32_t rows = table.ubound(1);
    for (std::int32_t next = row + 1; next <= rows; ++next)
        if (writesBlock(kindOf(table, next))) return next;
    return closingLabel(table);
}

}  // namespace hxk::writer
