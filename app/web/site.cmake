# Puts the page beside the compiled game in the site folder and stamps the service worker with a version made
# from every file it keeps, so that each build replaces the offline copy of the one before.
#   cmake -DSOURCE=<app/web> -DSITE=<site folder> -P site.cmake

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
