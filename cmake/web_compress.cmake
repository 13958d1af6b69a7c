# Writes FILE.gz (and FILE.br where Debian's brotli is installed) beside each file of
# SITE that compresses (not the PNG pictures), for a host that serves them as they are.
# zopfli, where installed, writes the .gz: plain gzip to any browser, and some 110 KB
# less of the first load than gzip -9 (the first load must stay under 5 MB).
# Both tools give the copy its file's time: the copy is touched after, so that an
# unchanged file is not compressed again (brotli's best takes 15 s for the game).
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli)
find_program(ZOPFLI zopfli)
file(GLOB files ${SITE}/*.html ${SITE}/*.js ${SITE}/*.css ${SITE}/*.wasm ${SITE}/*.data ${SITE}/*.json
     ${SITE}/*.webmanifest)
foreach(f ${files})
  if(NOT EXISTS ${f}.gz OR ${f} IS_NEWER_THAN ${f}.gz)
    if(ZOPFLI)
      execute_process(COMMAND ${ZOPFLI} --i5 -c ${f} OUTPUT_FILE ${f}.gz RESULT_VARIABLE rc)
    else()
      execute_process(COMMAND ${GZIP} -9 -n -k -f ${f} RESULT_VARIABLE rc)
    endif()
    if(rc)
      message(FATAL_ERROR "gzip ${f} failed")
    endif()
    file(TOUCH_NOCREATE ${f}.gz)
  endif()
  if(BROTLI AND (NOT EXISTS ${f}.br OR ${f} IS_NEWER_THAN ${f}.br))
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${f} RESULT_VARIABLE rc)
    if(rc)
      message(FATAL_ERROR "brotli ${f} failed")
    endif()
    file(TOUCH_NOCREATE ${f}.br)
  endif()
endforeach()
