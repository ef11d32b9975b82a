#!/bin/sh
# Draws the program's pictures with ImageMagick: the start picture
# (640 x 480, 256 colours), the program's icon and the delete pointer.
# The committed PNGs are what the program uses; run this only to redraw them.
set -e
cd "$(dirname "$0")"
FONT_BOLD=DejaVu-Sans-Bold
FONT=DejaVu-Sans

# Start picture. The "&OK" button sits at 504,384 (81 x 25 pixels), so the
# lower right corner is kept plain.
convert -size 640x480 gradient:'#16324f'-'#3d7ea6' \
  -fill '#ffffff22' -draw "circle 560,60 700,60" \
  -fill '#ffffff14' -draw "circle 90,470 240,470" \
  -fill '#0b1f33' -draw "roundrectangle 58,118 302,388 14,14" \
  -fill '#fdfdfd' -draw "roundrectangle 50,110 294,380 14,14" \
  -fill '#d64541' -draw "roundrectangle 50,110 294,160 14,14" \
  -fill '#d64541' -draw "rectangle 50,140 294,160" \
  -fill '#5a5a5a' -draw "roundrectangle 92,98 102,124 4,4" \
  -fill '#5a5a5a' -draw "roundrectangle 242,98 252,124 4,4" \
  -font $FONT_BOLD -pointsize 18 -fill white -annotate +103+143 'APPOINTMENTS' \
  -stroke '#c8d3de' -strokewidth 1 \
  -draw "line 62,196 282,196" -draw "line 62,232 282,232" \
  -draw "line 62,268 282,268" -draw "line 62,304 282,304" \
  -draw "line 62,340 282,340" \
  -draw "line 106,170 106,366" -draw "line 150,170 150,366" \
  -draw "line 194,170 194,366" -draw "line 238,170 238,366" \
  -stroke none \
  -font $FONT_BOLD -pointsize 12 -fill '#3d5a73' \
  -annotate +74+188 'Mo' -annotate +119+188 'Tu' -annotate +163+188 'We' \
  -annotate +208+188 'Th' -annotate +253+188 'Fr' \
  -fill '#9fd3c7' -draw "rectangle 107,197 149,231" \
  -fill '#9fd3c7' -draw "rectangle 195,233 237,267" \
  -fill '#f6c85f' -draw "rectangle 63,269 105,303" \
  -fill '#9fd3c7' -draw "rectangle 151,305 193,339" \
  -fill '#f6c85f' -draw "rectangle 239,197 281,231" \
  -fill '#0b1f33' -draw "circle 276,352 276,286" \
  -fill '#fdfdfd' -draw "circle 272,348 272,286" \
  -fill '#16324f' -draw "circle 272,348 272,342" \
  -stroke '#16324f' -strokewidth 5 -draw "line 272,348 272,308" \
  -strokewidth 4 -draw "line 272,348 300,362" \
  -stroke '#d64541' -strokewidth 2 -draw "line 272,348 244,324" \
  -stroke none -fill '#16324f' \
  -draw "rectangle 270,290 274,298" -draw "rectangle 270,398 274,406" \
  -draw "rectangle 214,346 222,350" -draw "rectangle 322,346 330,350" \
  -font $FONT_BOLD -pointsize 58 -fill '#0b1f33' -annotate +341+219 'Selvane' \
  -fill white -annotate +338+216 'Selvane' \
  -font $FONT -pointsize 20 -fill '#e8f1f8' -annotate +344+262 'Scheduled Appointments' \
  -fill '#f6c85f' -draw "rectangle 344,276 600,279" \
  -font $FONT -pointsize 14 -fill '#cfe0ee' \
  -annotate +344+306 'Service calls, on time, every time.' \
  -annotate +344+330 'Appointments  -  History  -  Directory' \
  -colors 256 PNG8:images/start.png

# Program icon: a calendar page with a clock.
convert -size 64x64 xc:none \
  -fill '#16324f' -draw "roundrectangle 4,8 58,60 8,8" \
  -fill '#fdfdfd' -draw "roundrectangle 6,10 56,58 7,7" \
  -fill '#d64541' -draw "roundrectangle 6,10 56,24 7,7" -draw "rectangle 6,18 56,24" \
  -fill '#5a5a5a' -draw "roundrectangle 15,4 19,14 2,2" -draw "roundrectangle 43,4 47,14 2,2" \
  -fill '#9fd3c7' -draw "rectangle 11,29 21,37" -draw "rectangle 25,41 35,49" \
  -fill '#f6c85f' -draw "rectangle 11,41 21,49" \
  -fill '#16324f' -draw "circle 46,46 46,30" \
  -fill '#fdfdfd' -draw "circle 46,46 46,33" \
  -stroke '#16324f' -strokewidth 3 -draw "line 46,46 46,37" -draw "line 46,46 53,49" \
  icons/selvane.png

# Delete pointer: an arrow with a red cross at its lower right; the hot spot
# is the arrow's tip (0,0).
convert -size 32x32 xc:none \
  -fill white -stroke black -strokewidth 1 \
  -draw "polygon 0,0 0,21 5,16 9,25 12,24 8,15 15,15" \
  -stroke '#ffffff' -strokewidth 6 -draw "line 17,17 29,29" -draw "line 29,17 17,29" \
  -stroke '#d00000' -strokewidth 3 -draw "line 17,17 29,29" -draw "line 29,17 17,29" \
  cursors/delete.png
