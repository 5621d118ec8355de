# Puts the page beside the compiled game in the site folder and stamps the service worker with a version made
# from every file it keeps, so that each build replaces the offline copy of the one before.
# The big files get precompressed copies beside them (F.gz always, F.br where GZIP and BROTLI name the programs),
# which a host serves to a browser that takes the encoding (tests/web/serve.mjs does).
#   cmake -DSOURCE=<app/web> -DSITE=<site folder> -DGZIP=<gzip> [-DBROTLI=<brotli>] -P site.cmake

file(COPY ${SOURCE}/index.html ${SOURCE}/page.js ${SOURCE}/manifest.webmanifest ${SOURCE}/icons DESTINATION ${SITE})
set(files index.html page.js manifest.webmanifest icons/icon-192.png icons/icon-512.png inkfall.js inkfall.wasm
    inkfall.data)
set(digests "")
set(quoted "'./'")
foreach(name IN LISTS files)
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "site.cmake: ${SITE}/${name} is missing")
  endif()
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests ${digest})
  string(APPEND quoted ", './${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 INKFALL_WEB_VERSION)
set(INKFALL_WEB_FILES ${quoted})
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)

foreach(name inkfall.js inkfall.wasm inkfall.data)
  # -n: no name or time in the header, so the same build compresses to the same bytes.
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${SITE}/${name} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "site.cmake: ${GZIP} could not compress ${SITE}/${name}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${SITE}/${name} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "site.cmake: ${BROTLI} could not compress ${SITE}/${name}")
    endif()
  else()
    file(REMOVE ${SITE}/${name}.br)  # a copy from an earlier build would be served in place of this one
  endif()
endforeach()
