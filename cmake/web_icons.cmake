# The page's icons from the game's own icon (ICON, an SVG of 256 x 256) into SITE:
# 192 and 512 px as it is, and a maskable 512 px one: the pink ground to the edges and
# the picture inside the safe circle (80 % of the side) that a home screen's mask keeps.
execute_process(COMMAND ${RSVG} -w 192 -h 192 -f png -o ${SITE}/icon-192.png ${ICON} RESULT_VARIABLE a)
execute_process(COMMAND ${RSVG} -w 512 -h 512 -f png -o ${SITE}/icon-512.png ${ICON} RESULT_VARIABLE b)
file(READ ${ICON} svg)
string(REGEX REPLACE "^[^<]*<svg[^>]*>" "" inner "${svg}")
string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" inner "${inner}")
# Its 256 units at 330 px: the rounded tile (240, corner 56) reaches 189 px from the centre, inside 204.8.
file(WRITE ${SITE}/icon-maskable.svg
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n"
  "<rect width=\"512\" height=\"512\" fill=\"#ffc4d8\"/>\n"
  "<svg x=\"91\" y=\"91\" width=\"330\" height=\"330\" viewBox=\"0 0 256 256\">${inner}</svg>\n</svg>\n")
execute_process(COMMAND ${RSVG} -w 512 -h 512 -f png -o ${SITE}/icon-maskable.png ${SITE}/icon-maskable.svg
                RESULT_VARIABLE c)
file(REMOVE ${SITE}/icon-maskable.svg)
if(a OR b OR c)
  message(FATAL_ERROR "rsvg-convert could not draw the page's icons")
endif()
