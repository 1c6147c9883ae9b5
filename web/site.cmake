# Writes the service worker of the site: every file with its SHA-256, which the worker checks
# before it keeps a copy, and a version made from them, so that a changed file makes a new
# cache. cmake -DSITE=folder -DFILES=name,name,... -DTEMPLATE=sw.js.in -P
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
set(hashes "")
set(listed "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND listed "  ['${file}', '${hash}'],\n")
  # The folder's own address is its page.
  if(file STREQUAL "index.html")
    string(APPEND listed "  ['./', '${hash}'],\n")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VESTREL_SITE_VERSION)
set(VESTREL_SITE_FILES ${listed})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
