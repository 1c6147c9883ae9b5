# Writes the site's copyright.txt: VESTREL's own copyright file, then that of the font the
# print page uses, whose licence asks for its notice to go with every copy.
#   cmake -DPROJECT_COPYRIGHT=file -DFONT_COPYRIGHT=file -DOUTPUT=file -P licences.cmake
file(READ ${PROJECT_COPYRIGHT} project)
file(READ ${FONT_COPYRIGHT} font)
file(WRITE ${OUTPUT} "${project}\n\nThe print page's font, mono.woff, is DejaVu Sans Mono cut down to the characters of code\npage 437:\n\n${font}")
