# Writes OUTPUT: a C++ source holding the schema scripts SCRIPTS (paths
# separated by "|", in order) as erpdb::schemaScripts().
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(body "")
foreach(script ${scripts})
  file(READ ${script} text)
  get_filename_component(name ${script} NAME)
  string(APPEND body "        {\"${name}\", R\"erpdb_schema(${text})erpdb_schema\"},\n")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from erpdb/schema/*.sql by embed_schema.cmake; do not edit.
#include \"erpdb/script.h\"

namespace erpdb {

const std::vector<SchemaScript>& schemaScripts() {
    static const std::vector<SchemaScript> scripts{
${body}    };
    return scripts;
}

}  // namespace erpdb
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
