#!/usr/bin/env bash
# A printer queue that prints to PDF files, for trying the print path where there is no printer:
# installs CUPS and its PDF printer, starts the CUPS daemon when it is not running and adds the
# queue $KELSAR_PDF_QUEUE (default KELSAR_PDF). Every job lands as one PDF file in
# $KELSAR_PDF_OUT (default /var/spool/kelsar-pdf), its name ending in "-job_<number>.pdf".
# Needs root (or sudo).
set -euo pipefail
queue=${KELSAR_PDF_QUEUE:-KELSAR_PDF}
out=${KELSAR_PDF_OUT:-/var/spool/kelsar-pdf}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

packages=(cups cups-client printer-driver-cups-pdf poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The queue's own settings: cups-pdf reads cups-pdf-<instance>.conf for the URI cups-pdf:/<instance>.
# Every job, whoever sends it (root in CI), goes to one known folder, numbered so that copies
# with the same title do not overwrite each other.
$sudo mkdir -p "$out"
$sudo chmod 1777 "$out"
$sudo tee "/etc/cups/cups-pdf-$queue.conf" >/dev/null <<CONF
Out $out
AnonDirName $out
Label 2
UserUMask 0000
Grp lpadmin
CONF

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  $sudo mkdir -p /run/cups
  $sudo cupsd
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.2
  done
fi
lpstat -r | grep -q "is running" || { echo "printer.sh: the CUPS daemon did not start" >&2; exit 1; }

model=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt/ {print $1; exit}')
[ -n "$model" ] || model=$(lpinfo -m 2>/dev/null | awk '/[Cc][Uu][Pp][Ss]-[Pp][Dd][Ff]/ {print $1; exit}')
[ -n "$model" ] || { echo "printer.sh: no cups-pdf driver found" >&2; exit 1; }
$sudo lpadmin -p "$queue" -v "cups-pdf:/$queue" -m "$model" -E
$sudo cupsenable "$queue"
$sudo cupsaccept "$queue"
echo "printer.sh: queue $queue prints to $out"
