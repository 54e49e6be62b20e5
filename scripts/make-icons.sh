#!/usr/bin/env bash
# Renders the application icon's PNG sizes from data/icons/palvoreen.svg with ImageMagick.
# The PNGs are committed; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 32 48 64 128 256; do
    # Render at the size's own density (the SVG is 128 px) so small sizes stay sharp.
    convert -background none -density $((96 * size / 128)) palvoreen.svg -resize "${size}x${size}" \
        -depth 8 -strip "PNG32:palvoreen-$size.png"
done
