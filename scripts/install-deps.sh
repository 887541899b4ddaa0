#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, only what is missing,
# and generates the locales the tests use. Safe to run again: a second run does nothing.
#   install-deps.sh              what ./run.sh and ./test.sh need
#   install-deps.sh --libfuzzer  and clang with libFuzzer, for scripts/fuzz.sh
set -euo pipefail

packages=(
    cmake ninja-build g++ lld ccache pkg-config
    poppler-utils
    qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-qpa-plugins libqt6opengl6-dev qt6-multimedia-dev
    qt6-translations-l10n
    libgl1-mesa-dri libglu1-mesa-dev
    libboost-dev libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core xvfb xauth xdotool libx11-dev libxtst-dev locales
    desktop-file-utils shared-mime-info
    qt6-image-formats-plugins imagemagick netpbm
)
if [ "${1:-}" = --libfuzzer ]; then
    packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests format numbers in a German locale on purpose.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "Generating de_DE.UTF-8"
    "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
