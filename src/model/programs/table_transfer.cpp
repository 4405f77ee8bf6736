#include "model/programs/table_transfer.h"

#include "model/stored_fields.h"

namespace murvel {

void QIVTableLoader::Execute(CMultiVarTable& context, ProgramHost& host) const {
    host.LoadTables(*this, context);
}

void QIVTableLoader::Serialize(CVersionArchive& archive) {
    SerializeText(archive, condition);
    SerializeText(archive, inputReplaceFileName);
    SerializeText(archive, inputAppendFileName);
    archive.Text(inputModifyFileName);
    archive.Text(inputModifyFileKeyVars);
}

void QIVTableDumper::Execute(CMultiVarTable& context, ProgramHost& host) const {
    host.DumpTables(*this, context);
}

void QIVTableDumper::Serialize(CVersionArchive& archive) {
    SerializeText(archive, condition);
    archive.Text(outputFileName);
    archive.Text(tableDescriptions);
}

}  // namespace murvel
