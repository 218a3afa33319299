<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Soleva</name>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Configuration</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Fichiers</source>
        <translation>&amp;Files</translation>
    </message>
    <message>
        <source>&amp;Initialiser</source>
        <translation>&amp;Initialise</translation>
    </message>
    <message>
        <source>&amp;Lecture Coeff.</source>
        <translation>&amp;Read coeff.</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Scan Com</source>
        <translation>&amp;Scan ports</translation>
    </message>
    <message>
        <source>&amp;Supprimer</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Test à vide</source>
        <translation>&amp;Empty test</translation>
    </message>
    <message>
        <source>2 pieds</source>
        <translation>2 feet</translation>
    </message>
    <message>
        <source>A propos</source>
        <translation>About</translation>
    </message>
    <message>
        <source>A talon</source>
        <translation>Heeled</translation>
    </message>
    <message>
        <source>Acquisition</source>
        <translation>Acquisition</translation>
    </message>
    <message>
        <source>Acquisition avec beep sonore</source>
        <translation>Beep during acquisition</translation>
    </message>
    <message>
        <source>Acquisition dynamique redressée</source>
        <translation>Straightened dynamic acquisition</translation>
    </message>
    <message>
        <source>Acquisitions accessibles avec calibrage peson modifié</source>
        <translation>Acquisitions allowed with a modified load-cell calibration</translation>
    </message>
    <message>
        <source>Activer</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Activer le couplage avec un logiciel externe</source>
        <translation>Enable the link with an external program</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Adulte</source>
        <translation>Adult</translation>
    </message>
    <message>
        <source>Afficher les chiffres</source>
        <translation>Show the figures</translation>
    </message>
    <message>
        <source>Afficher les contours</source>
        <translation>Show the contours</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Ajout de ...</source>
        <translation>Adding ...</translation>
    </message>
    <message>
        <source>Ajout de la pathologie</source>
        <translation>Adding the pathology</translation>
    </message>
    <message>
        <source>Ajout de la profession</source>
        <translation>Adding the profession</translation>
    </message>
    <message>
        <source>Ajout du correspondant</source>
        <translation>Adding the referrer</translation>
    </message>
    <message>
        <source>Analyse de la marche sur le tapis</source>
        <translation>Walkway gait analysis</translation>
    </message>
    <message>
        <source>Analyse détaillée</source>
        <translation>Detailed analysis</translation>
    </message>
    <message>
        <source>Analyse par zones</source>
        <translation>Zone analysis</translation>
    </message>
    <message>
        <source>Analyse posturographique</source>
        <translation>Posturography analysis</translation>
    </message>
    <message>
        <source>Analyse séquentielle</source>
        <translation>Sequential analysis</translation>
    </message>
    <message>
        <source>Angle arrière-pied</source>
        <translation>Rear-foot angle</translation>
    </message>
    <message>
        <source>Animer</source>
        <translation>Animate</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Antéro externe</source>
        <translation>Antero-lateral</translation>
    </message>
    <message>
        <source>Antéro interne</source>
        <translation>Antero-medial</translation>
    </message>
    <message>
        <source>Appliquer par défaut les normes 85 à 5 Hz</source>
        <translation>Apply the 85 norms at 5 Hz by default</translation>
    </message>
    <message>
        <source>Arrière</source>
        <translation>Rear</translation>
    </message>
    <message>
        <source>Aucune ligne</source>
        <translation>No line</translation>
    </message>
    <message>
        <source>Autre</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Avant</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Avec positionneur</source>
        <translation>With positioner</translation>
    </message>
    <message>
        <source>Avoir l&#x27;aperçu d&#x27;impression</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Axe InterMalléolaire en % du Pied</source>
        <translation>Inter-malleolar axis in % of the foot</translation>
    </message>
    <message>
        <source>Axes</source>
        <translation>Axes</translation>
    </message>
    <message>
        <source>Base PostgreSQL : sauvegarde par pg_dump sur le serveur</source>
        <translation>PostgreSQL database: back up with pg_dump on the server</translation>
    </message>
    <message>
        <source>Base de données</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Borne %1</source>
        <translation>Bound %1</translation>
    </message>
    <message>
        <source>CG / graphes</source>
        <translation>CoP / graphs</translation>
    </message>
    <message>
        <source>CG en % de la Taille</source>
        <translation>CoP in % of height</translation>
    </message>
    <message>
        <source>Cabinet médical</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>Cadrage de l&#x27;empreinte</source>
        <translation>Footprint framing</translation>
    </message>
    <message>
        <source>Calculs</source>
        <translation>Calculations</translation>
    </message>
    <message>
        <source>Ce code est déjà utilisé ! Veuillez le modifier.</source>
        <translation>This code is already in use! Please change it.</translation>
    </message>
    <message>
        <source>Ce patient est issu d&#x27;un logiciel externe! Souhaitez-vous quand même modifier ce patient ?</source>
        <translation>This patient comes from an external program! Do you still want to modify this patient?</translation>
    </message>
    <message>
        <source>Ce patient est issu d&#x27;un logiciel externe! Vous devez le supprimer dans ce logiciel !</source>
        <translation>This patient comes from an external program! You must delete it in that program!</translation>
    </message>
    <message>
        <source>Centrage</source>
        <translation>Centring</translation>
    </message>
    <message>
        <source>Centre des Forces en % du Pied</source>
        <translation>Centre of forces in % of the foot</translation>
    </message>
    <message>
        <source>Centrer</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Centres de pression</source>
        <translation>Centres of pressure</translation>
    </message>
    <message>
        <source>Cette référence est en cours d&#x27;utilisation ... Suppression impossible !</source>
        <translation>This reference is in use ... It cannot be deleted!</translation>
    </message>
    <message>
        <source>Chargement</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Classe</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Code postal</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>Coefficients de calibration  </source>
        <translation>Calibration coefficients  </translation>
    </message>
    <message>
        <source>Comparaison</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Compression automatique</source>
        <translation>Automatic compression</translation>
    </message>
    <message>
        <source>Compression vidéo</source>
        <translation>Video compression</translation>
    </message>
    <message>
        <source>Conditions d&#x27;acq.</source>
        <translation>Acq. conditions</translation>
    </message>
    <message>
        <source>Conditions d&#x27;acquisition</source>
        <translation>Acquisition conditions</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Confirmation...</source>
        <translation>Confirmation...</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>Contours</source>
        <translation>Contours</translation>
    </message>
    <message>
        <source>Coordonnées</source>
        <translation>Contact details</translation>
    </message>
    <message>
        <source>Copier dans le presse papier</source>
        <translation>Copy to the clipboard</translation>
    </message>
    <message>
        <source>Correspondant</source>
        <translation>Referrer</translation>
    </message>
    <message>
        <source>Correspondants</source>
        <translation>Referrers</translation>
    </message>
    <message>
        <source>Couleurs</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Couplage</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Courrier</source>
        <translation>Letters</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Date de création</source>
        <translation>Created on</translation>
    </message>
    <message>
        <source>Date de nais.</source>
        <translation>Birth date</translation>
    </message>
    <message>
        <source>Date de prescription</source>
        <translation>Prescription date</translation>
    </message>
    <message>
        <source>Demi ou tiers de pointure</source>
        <translation>Half or third size</translation>
    </message>
    <message>
        <source>Dessin</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>Double carrés pleins</source>
        <translation>Double filled squares</translation>
    </message>
    <message>
        <source>Double cercles</source>
        <translation>Double circles</translation>
    </message>
    <message>
        <source>Double-clic : ligne au milieu</source>
        <translation>Double click: line in the middle</translation>
    </message>
    <message>
        <source>Droit</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Droite</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Droits d&#x27;accès</source>
        <translation>Access rights</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Durée (ms)</source>
        <translation>Duration (ms)</translation>
    </message>
    <message>
        <source>Durée de contact</source>
        <translation>Contact time</translation>
    </message>
    <message>
        <source>Durée x Pression</source>
        <translation>Time x Pressure</translation>
    </message>
    <message>
        <source>Dynamique</source>
        <translation>Dynamic</translation>
    </message>
    <message>
        <source>Dynamique multiple</source>
        <translation>Multiple dynamic</translation>
    </message>
    <message>
        <source>Dynamique vidéo</source>
        <translation>Dynamic with video</translation>
    </message>
    <message>
        <source>Début du nom</source>
        <translation>Start of the name</translation>
    </message>
    <message>
        <source>Défaut</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Délai d&#x27;inactivité du logiciel (min)</source>
        <translation>Inactivity delay (min)</translation>
    </message>
    <message>
        <source>Détail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Echelle graphe 1:1</source>
        <translation>Graph scale 1:1</translation>
    </message>
    <message>
        <source>Electro</source>
        <translation>Electro</translation>
    </message>
    <message>
        <source>Electro-Stabilogramme</source>
        <translation>Electro-stabilogram</translation>
    </message>
    <message>
        <source>Ellipses / Pentes</source>
        <translation>Ellipses / Slopes</translation>
    </message>
    <message>
        <source>Enfant</source>
        <translation>Child</translation>
    </message>
    <message>
        <source>Enregistrer dans un fichier</source>
        <translation>Save to a file</translation>
    </message>
    <message>
        <source>Examen</source>
        <translation>Examination</translation>
    </message>
    <message>
        <source>Examen clinique</source>
        <translation>Clinical examination</translation>
    </message>
    <message>
        <source>Examen des chaussures</source>
        <translation>Footwear examination</translation>
    </message>
    <message>
        <source>Examens</source>
        <translation>Examinations</translation>
    </message>
    <message>
        <source>Examens antérieurs</source>
        <translation>Previous examinations</translation>
    </message>
    <message>
        <source>Expiration des comptes après 90 jours</source>
        <translation>Accounts expire after 90 days</translation>
    </message>
    <message>
        <source>Exportation examens</source>
        <translation>Export examinations</translation>
    </message>
    <message>
        <source>Exporter les matrices</source>
        <translation>Export the matrices</translation>
    </message>
    <message>
        <source>Exporter les séries dans Excel</source>
        <translation>Export the series to Excel</translation>
    </message>
    <message>
        <source>Exporter une vidéo</source>
        <translation>Export a video</translation>
    </message>
    <message>
        <source>Faire descendre le patient de la plate-forme et relancer l&#x27;application </source>
        <translation>Ask the patient to step off the plate and start the program again </translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fichier de configuration absent</source>
        <translation>Configuration file missing</translation>
    </message>
    <message>
        <source>Fichiers</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Fil de fer</source>
        <translation>Wire frame</translation>
    </message>
    <message>
        <source>Filtrer les données par utilisateur</source>
        <translation>Filter the data by user</translation>
    </message>
    <message>
        <source>Fond</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Format incorrect pour la pointure du patient ... Corrigez S.V.P. !</source>
        <translation>Wrong format for the patient&#x27;s shoe size ... Please correct!</translation>
    </message>
    <message>
        <source>Format incorrect pour la taille du patient ... Corrigez S.V.P. !</source>
        <translation>Wrong format for the patient&#x27;s height ... Please correct!</translation>
    </message>
    <message>
        <source>Format incorrect pour le poids du patient ... Corrigez S.V.P. !</source>
        <translation>Wrong format for the patient&#x27;s weight ... Please correct!</translation>
    </message>
    <message>
        <source>Forme</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Formule métatarsienne</source>
        <translation>Metatarsal formula</translation>
    </message>
    <message>
        <source>Fréquence</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Fréquence (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <source>Fréquence de coupure des filtres (Hz)</source>
        <translation>Filter cut-off frequency (Hz)</translation>
    </message>
    <message>
        <source>Gauche</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Graphes</source>
        <translation>Graphs</translation>
    </message>
    <message>
        <source>Graphiques</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Générales</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Hauteur</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Heure</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Identité</source>
        <translation>Identity</translation>
    </message>
    <message>
        <source>Image %1 / %2</source>
        <translation>Image %1 / %2</translation>
    </message>
    <message>
        <source>Image globale</source>
        <translation>Global image</translation>
    </message>
    <message>
        <source>Image précédente</source>
        <translation>Previous image</translation>
    </message>
    <message>
        <source>Image suivante</source>
        <translation>Next image</translation>
    </message>
    <message>
        <source>Images %1 à %2 / %3</source>
        <translation>Images %1 to %2 / %3</translation>
    </message>
    <message>
        <source>Importation examens</source>
        <translation>Import examinations</translation>
    </message>
    <message>
        <source>Impossible d&#x27;écrire </source>
        <translation>Cannot write </translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Imprimer la fiche de ce patient</source>
        <translation>Print this patient&#x27;s sheet</translation>
    </message>
    <message>
        <source>Imprimer la liste des patients</source>
        <translation>Print the list of patients</translation>
    </message>
    <message>
        <source>Informatique et libertés</source>
        <translation>Data protection</translation>
    </message>
    <message>
        <source>Initialisation des couleurs par défaut ?</source>
        <translation>Reset the colours to their defaults?</translation>
    </message>
    <message>
        <source>Interprétation</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>Interrogatoire</source>
        <translation>Interview</translation>
    </message>
    <message>
        <source>Interrogatoire et notes</source>
        <translation>Interview and notes</translation>
    </message>
    <message>
        <source>Isopression</source>
        <translation>Iso-pressure</translation>
    </message>
    <message>
        <source>Isopressions</source>
        <translation>Iso-pressures</translation>
    </message>
    <message>
        <source>L&#x27;examen et la mesure doivent être créés le même jour !</source>
        <translation>The examination and the measure must be created on the same day!</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Le mot de passe de ADMIN ne peut être vide.</source>
        <translation>The ADMIN password cannot be empty.</translation>
    </message>
    <message>
        <source>Le répertoire de sauvegarde n&#x27;existe pas</source>
        <translation>The backup folder does not exist</translation>
    </message>
    <message>
        <source>Le répertoire n&#x27;existe pas.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>Les champs en couleur sont obligatoires !</source>
        <translation>The coloured fields are required!</translation>
    </message>
    <message>
        <source>Les modifications ne seront prises en compte qu&#x27;au prochain démarrage de l&#x27;application.</source>
        <translation>The changes will take effect the next time the program starts.</translation>
    </message>
    <message>
        <source>Lieu de nais.</source>
        <translation>Birthplace</translation>
    </message>
    <message>
        <source>Ligne %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>Ligne Moyenne --- --- ---</source>
        <translation>Mean line --- --- ---</translation>
    </message>
    <message>
        <source>Lignes</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Lignes Ecart Type --- - ---</source>
        <translation>Standard deviation lines --- - ---</translation>
    </message>
    <message>
        <source>Lignes Mini et Maxi --------</source>
        <translation>Min and max lines --------</translation>
    </message>
    <message>
        <source>Lignes statistiques</source>
        <translation>Statistical lines</translation>
    </message>
    <message>
        <source>Listes</source>
        <translation>Lists</translation>
    </message>
    <message>
        <source>Logiciel</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Légende Kerlan</source>
        <translation>Kerlan legend</translation>
    </message>
    <message>
        <source>Légende des couleurs</source>
        <translation>Colour legend</translation>
    </message>
    <message>
        <source>Mesure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Mesures</source>
        <translation>Measures</translation>
    </message>
    <message>
        <source>Mode édition activé ... Vous devez valider ou annuler !</source>
        <translation>Editing ... You must validate or cancel!</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Morphologie</source>
        <translation>Morphology</translation>
    </message>
    <message>
        <source>Mosaïque</source>
        <translation>Mosaic</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Mot de passe de l&#x27;administrateur</source>
        <translation>Administrator password</translation>
    </message>
    <message>
        <source>Médicales</source>
        <translation>Medical</translation>
    </message>
    <message>
        <source>Nb Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Nb images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Ne plus afficher ce message</source>
        <translation>Do not show this message again</translation>
    </message>
    <message>
        <source>Niveau %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Nom des stimulations</source>
        <translation>Stimulation names</translation>
    </message>
    <message>
        <source>Nom du patient à rechercher</source>
        <translation>Name of the patient to find</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Normale cercles</source>
        <translation>Normal circles</translation>
    </message>
    <message>
        <source>Normes</source>
        <translation>Norms</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>New</translation>
    </message>
    <message>
        <source>N° Dossier</source>
        <translation>File no.</translation>
    </message>
    <message>
        <source>Né(e) le</source>
        <translation>Born on</translation>
    </message>
    <message>
        <source>Octuple cercles pleins</source>
        <translation>Eightfold filled circles</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Options de configuration</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Opération réussie...</source>
        <translation>Done...</translation>
    </message>
    <message>
        <source>Orthèses</source>
        <translation>Orthoses</translation>
    </message>
    <message>
        <source>Outil %1</source>
        <translation>Tool %1</translation>
    </message>
    <message>
        <source>Page précédente</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Page suivante</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Pas</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Pas de compression</source>
        <translation>No compression</translation>
    </message>
    <message>
        <source>Pas encore disponible dans cette version</source>
        <translation>Not available in this version yet</translation>
    </message>
    <message>
        <source>Pathologie</source>
        <translation>Pathology</translation>
    </message>
    <message>
        <source>Pathologies</source>
        <translation>Pathologies</translation>
    </message>
    <message>
        <source>Patient</source>
        <translation>Patient</translation>
    </message>
    <message>
        <source>Patient existant ... Annuler les modifications et rechercher le patient !</source>
        <translation>Existing patient ... Cancel the changes and search for the patient!</translation>
    </message>
    <message>
        <source>Patient lors de l&#x27;examen</source>
        <translation>Patient at the examination</translation>
    </message>
    <message>
        <source>Patients par correspondant</source>
        <translation>Patients by referrer</translation>
    </message>
    <message>
        <source>Patients par pathologie</source>
        <translation>Patients by pathology</translation>
    </message>
    <message>
        <source>Patients par profession</source>
        <translation>Patients by profession</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Phase de la marche</source>
        <translation>Gait phase</translation>
    </message>
    <message>
        <source>Phase digitigrade</source>
        <translation>Toe-off phase</translation>
    </message>
    <message>
        <source>Phase plantigrade</source>
        <translation>Foot-flat phase</translation>
    </message>
    <message>
        <source>Phase taligrade</source>
        <translation>Heel-strike phase</translation>
    </message>
    <message>
        <source>Phases</source>
        <translation>Phases</translation>
    </message>
    <message>
        <source>Phases de la marche</source>
        <translation>Gait phases</translation>
    </message>
    <message>
        <source>Pied carré</source>
        <translation>Square foot</translation>
    </message>
    <message>
        <source>Pied droit</source>
        <translation>Right foot</translation>
    </message>
    <message>
        <source>Pied gauche</source>
        <translation>Left foot</translation>
    </message>
    <message>
        <source>Pied grec</source>
        <translation>Greek foot</translation>
    </message>
    <message>
        <source>Pied égyptien</source>
        <translation>Egyptian foot</translation>
    </message>
    <message>
        <source>Plate forme</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Plate forme USB</source>
        <translation>USB plate</translation>
    </message>
    <message>
        <source>Plate forme posturo</source>
        <translation>Posturography plate</translation>
    </message>
    <message>
        <source>Plate-forme posturo absente ou défectueuse !</source>
        <translation>Posturography plate missing or faulty!</translation>
    </message>
    <message>
        <source>Plates</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Poids</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Poids (%1)</source>
        <translation>Weight (%1)</translation>
    </message>
    <message>
        <source>Pointure</source>
        <translation>Shoe size</translation>
    </message>
    <message>
        <source>Pointures</source>
        <translation>Shoe sizes</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Positionneur</source>
        <translation>Positioner</translation>
    </message>
    <message>
        <source>Posturologie</source>
        <translation>Posturology</translation>
    </message>
    <message>
        <source>Posturologique</source>
        <translation>Posturology</translation>
    </message>
    <message>
        <source>Postéro externe</source>
        <translation>Postero-lateral</translation>
    </message>
    <message>
        <source>Postéro interne</source>
        <translation>Postero-medial</translation>
    </message>
    <message>
        <source>Poussée (%)</source>
        <translation>Thrust (%)</translation>
    </message>
    <message>
        <source>Poussée G/D</source>
        <translation>L/R thrust</translation>
    </message>
    <message>
        <source>Poussée G/D temps réel</source>
        <translation>Real-time L/R thrust</translation>
    </message>
    <message>
        <source>Poussée totale (%)</source>
        <translation>Total thrust (%)</translation>
    </message>
    <message>
        <source>Première image</source>
        <translation>First image</translation>
    </message>
    <message>
        <source>Prescription</source>
        <translation>Prescription</translation>
    </message>
    <message>
        <source>Pressions plantaires</source>
        <translation>Plantar pressures</translation>
    </message>
    <message>
        <source>Profession</source>
        <translation>Profession</translation>
    </message>
    <message>
        <source>Professions</source>
        <translation>Professions</translation>
    </message>
    <message>
        <source>Profondeur</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Protocole</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Protocoles</source>
        <translation>Protocols</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Publipostage</source>
        <translation>Mail merge</translation>
    </message>
    <message>
        <source>Quadruple carrés pleins</source>
        <translation>Fourfold filled squares</translation>
    </message>
    <message>
        <source>Quart de tour à droite</source>
        <translation>Quarter turn right</translation>
    </message>
    <message>
        <source>Quart de tour à gauche</source>
        <translation>Quarter turn left</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>RAZ Phases</source>
        <translation>Reset phases</translation>
    </message>
    <message>
        <source>Rapport</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Recherche</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Rechercher</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Rechercher (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>Rechercher un patient</source>
        <translation>Find a patient</translation>
    </message>
    <message>
        <source>Référence existante !</source>
        <translation>Existing reference!</translation>
    </message>
    <message>
        <source>Réglage %1</source>
        <translation>Setting %1</translation>
    </message>
    <message>
        <source>Répartition (%)</source>
        <translation>Distribution (%)</translation>
    </message>
    <message>
        <source>Répertoire</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Résolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Résultats</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Sauvegarde</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Sauvegarde en cours ... Patientez</source>
        <translation>Backing up ... Please wait</translation>
    </message>
    <message>
        <source>Sauvegarde impossible : </source>
        <translation>Backup failed: </translation>
    </message>
    <message>
        <source>Sens Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Sens Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Seuil de filtrage</source>
        <translation>Filter threshold</translation>
    </message>
    <message>
        <source>Sexe</source>
        <translation>Sex</translation>
    </message>
    <message>
        <source>Sommaire</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Sport</source>
        <translation>Sport</translation>
    </message>
    <message>
        <source>Stabilogramme</source>
        <translation>Stabilogram</translation>
    </message>
    <message>
        <source>Stabilogramme - Histogramme</source>
        <translation>Stabilogram - Histogram</translation>
    </message>
    <message>
        <source>Statique</source>
        <translation>Static</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Suppression impossible de ADMIN !</source>
        <translation>ADMIN cannot be deleted!</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Sur mesure</source>
        <translation>Made to measure</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Surface (%1)</source>
        <translation>Area (%1)</translation>
    </message>
    <message>
        <source>Surface totale</source>
        <translation>Total area</translation>
    </message>
    <message>
        <source>Système de mesure</source>
        <translation>Measuring system</translation>
    </message>
    <message>
        <source>Sélection de la compression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Série %1</source>
        <translation>Series %1</translation>
    </message>
    <message>
        <source>Tables de la base de données absentes. Le logiciel ne peut être lancé.</source>
        <translation>The database tables are missing. The program cannot start.</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Temps réel</source>
        <translation>Real time</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Test de la plateforme</source>
        <translation>Plate test</translation>
    </message>
    <message>
        <source>Test des pesons</source>
        <translation>Load-cell test</translation>
    </message>
    <message>
        <source>Tests PS</source>
        <translation>PS tests</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Textes</source>
        <translation>Texts</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Trace</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Type de mesure</source>
        <translation>Measure type</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Téléphone Privé</source>
        <translation>Private phone</translation>
    </message>
    <message>
        <source>Téléphone Professionnel</source>
        <translation>Work phone</translation>
    </message>
    <message>
        <source>Unité de pression</source>
        <translation>Pressure unit</translation>
    </message>
    <message>
        <source>Usure</source>
        <translation>Wear</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Utilisateur : </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Utilisateur courant :</source>
        <translation>Current user:</translation>
    </message>
    <message>
        <source>Utilisateur ou mot de passe incorrect !</source>
        <translation>Wrong user or password!</translation>
    </message>
    <message>
        <source>Utilisateurs</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Utilitaires</source>
        <translation>Utilities</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Validate</translation>
    </message>
    <message>
        <source>Vers la droite</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Vers la gauche</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Vers le bas</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Vers le haut</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Version des tables incompatible ! Veuillez faire la mise à jour de la base de données.</source>
        <translation>Incompatible table version! Please update the database.</translation>
    </message>
    <message>
        <source>Vidéo</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Ville</source>
        <translation>Town</translation>
    </message>
    <message>
        <source>Visualisation temps réel</source>
        <translation>Real-time view</translation>
    </message>
    <message>
        <source>Vitesse d&#x27;animation</source>
        <translation>Animation speed</translation>
    </message>
    <message>
        <source>Votre compte a expiré</source>
        <translation>Your account has expired</translation>
    </message>
    <message>
        <source>Voulez-vous supprimer ce patient, les examens et les mesures associés ?</source>
        <translation>Delete this patient with the examinations and measures?</translation>
    </message>
    <message>
        <source>Voulez-vous supprimer cet examen et les mesures associées ?</source>
        <translation>Delete this examination with its measures?</translation>
    </message>
    <message>
        <source>Voulez-vous supprimer cette mesure ?</source>
        <translation>Delete this measure?</translation>
    </message>
    <message>
        <source>Vous pouvez charger au maximum 4 mesures !</source>
        <translation>You can load 4 measures at most!</translation>
    </message>
    <message>
        <source>Yeux Fermés</source>
        <translation>Eyes closed</translation>
    </message>
    <message>
        <source>Yeux Ouverts</source>
        <translation>Eyes open</translation>
    </message>
    <message>
        <source>Zone %1</source>
        <translation>Zone %1</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation>Zoom +</translation>
    </message>
    <message>
        <source>Zoom -</source>
        <translation>Zoom -</translation>
    </message>
    <message>
        <source>Date de naissance incorrecte</source>
        <translation>Incorrect birth date</translation>
    </message>
    <message>
        <source>Date de naissance dans le futur</source>
        <translation>Birth date in the future</translation>
    </message>
    <message>
        <source>Date de prescription incorrecte</source>
        <translation>Incorrect prescription date</translation>
    </message>
    <message>
        <source>Suppression impossible depuis le logiciel %1 : %2</source>
        <translation>Cannot delete from %1: %2</translation>
    </message>
    <message>
        <source>ce dossier contient des mesures d&apos;un autre logiciel</source>
        <translation>this record holds measures of another program</translation>
    </message>
    <message>
        <source>La somme des phases de la marche doit rester inférieure à 100 %.</source>
        <translation>The gait phases must add up to less than 100 %.</translation>
    </message>
    <message>
        <source>Aucun patient ne correspond</source>
        <translation>No patient matches</translation>
    </message>
    <message>
        <source>%1 ans</source>
        <translation>%1 years</translation>
    </message>
    <message>
        <source>Séquences</source>
        <translation>Sequences</translation>
    </message>
    <message>
        <source>Séquence intermédiaire</source>
        <translation>Intermediate sequence</translation>
    </message>
    <message>
        <source>Voulez-vous quitter ?

Nous vous rappelons qu&apos;il faut sauvegarder régulièrement votre fichier patient sur un support externe</source>
        <translation>Do you want to quit?

Remember to back up your patient files regularly on an external medium</translation>
    </message>
    <message>
        <source>Nb de patients : %1
Nb d&apos;examens : %2
Nb de mesures : %3
Taille DB : %4
Taille des vidéos : %5</source>
        <translation>Patients: %1
Examinations: %2
Measures: %3
Database size: %4
Video size: %5</translation>
    </message>
    <message>
        <source>Coefficients de calibration</source>
        <translation>Calibration coefficients</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>&lt; 1 Mo</source>
        <translation>&lt; 1 MB</translation>
    </message>
    <message>
        <source>P.Max.</source>
        <translation>Max. P.</translation>
    </message>
    <message>
        <source>P.Moy.</source>
        <translation>Mean P.</translation>
    </message>
    <message>
        <source>Ports série : %1. La détection automatique du plateau attend le protocole du plateau de posturologie dans le moteur ; choisissez le port dans la liste.</source>
        <translation>Serial ports: %1. Automatic detection of the plate waits for the posturography plate protocol in the engine; choose the port in the list.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire</source>
        <translation>Cannot write</translation>
    </message>
    <message>
        <source>Durée (s) :</source>
        <translation>Duration (s):</translation>
    </message>
    <message>
        <source>Fréquence (Hz) :</source>
        <translation>Frequency (Hz):</translation>
    </message>
    <message>
        <source>Nb de mesures :</source>
        <translation>Measures:</translation>
    </message>
    <message>
        <source>Code Acquisition :</source>
        <translation>Acquisition code:</translation>
    </message>
    <message>
        <source>Yeux</source>
        <translation>Eyes</translation>
    </message>
    <message>
        <source>Ouverts</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Fermés</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Sans</source>
        <translation>Without</translation>
    </message>
    <message>
        <source>Avec</source>
        <translation>With</translation>
    </message>
    <message>
        <source>Norme</source>
        <translation>Norm</translation>
    </message>
    <message>
        <source>Mesure %1</source>
        <translation>Measure %1</translation>
    </message>
    <message>
        <source>Protocoles d&apos;Acquisition</source>
        <translation>Acquisition protocols</translation>
    </message>
    <message>
        <source>Veuillez remplir tous les champs !</source>
        <translation>Please fill in every field!</translation>
    </message>
    <message>
        <source>La durée est limitée à %1 s !</source>
        <translation>The duration is limited to %1 s!</translation>
    </message>
    <message>
        <source>Code Norme</source>
        <translation>Norm code</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Moy</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Longueur XY</source>
        <translation>XY length</translation>
    </message>
    <message>
        <source>X moyen</source>
        <translation>Mean X</translation>
    </message>
    <message>
        <source>Y moyen</source>
        <translation>Mean Y</translation>
    </message>
    <message>
        <source>Var. Vit.</source>
        <translation>Speed var.</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment supprimer</source>
        <translation>Do you really want to delete</translation>
    </message>
    <message>
        <source>Identification du cabinet médical</source>
        <translation>Practice identification</translation>
    </message>
    <message>
        <source>Tél / Fax</source>
        <translation>Phone / Fax</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Site Web</source>
        <translation>Web site</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>&amp;Changer Logo</source>
        <translation>&amp;Change logo</translation>
    </message>
    <message>
        <source>&amp;Aucun Logo</source>
        <translation>&amp;No logo</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Assistant pour la suppression %1</source>
        <translation>Deletion assistant %1</translation>
    </message>
    <message>
        <source>d&apos;une pathologie</source>
        <translation>for a pathology</translation>
    </message>
    <message>
        <source>d&apos;un correspondant</source>
        <translation>for a correspondent</translation>
    </message>
    <message>
        <source>d&apos;une profession</source>
        <translation>for a profession</translation>
    </message>
    <message>
        <source>d&apos;une norme :</source>
        <translation>for a norm:</translation>
    </message>
    <message>
        <source>La pathologie :</source>
        <translation>The pathology:</translation>
    </message>
    <message>
        <source>Le correspondant :</source>
        <translation>The correspondent:</translation>
    </message>
    <message>
        <source>La profession :</source>
        <translation>The profession:</translation>
    </message>
    <message>
        <source>La norme :</source>
        <translation>The norm:</translation>
    </message>
    <message>
        <source>est référencé par les patients et les examens suivants :</source>
        <translation>is used by these patients and examinations:</translation>
    </message>
    <message>
        <source>est référencée par les patients :</source>
        <translation>is used by these patients:</translation>
    </message>
    <message>
        <source>Supprimer la pathologie et en définir une autre pour les examens concernés.</source>
        <translation>Delete the pathology and choose another one for its examinations.</translation>
    </message>
    <message>
        <source>Supprimer la pathologie, les examens concernés n&apos;auront plus de pathologie</source>
        <translation>Delete the pathology; its examinations will have none</translation>
    </message>
    <message>
        <source>Choix d&apos;une nouvelle pathologie :</source>
        <translation>New pathology:</translation>
    </message>
    <message>
        <source>La pathologie &quot;%1&quot; va être supprimée.</source>
        <translation>The pathology &quot;%1&quot; will be deleted.</translation>
    </message>
    <message>
        <source>Les examens concernés vont être associés à la pathologie &quot;%1&quot;.</source>
        <translation>Its examinations will get the pathology &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Les examens concernés n&apos;auront plus de pathologie</source>
        <translation>Its examinations will have no pathology</translation>
    </message>
    <message>
        <source>Supprimer le correspondant et en définir un autre pour les examens concernés.</source>
        <translation>Delete the correspondent and choose another one for its examinations.</translation>
    </message>
    <message>
        <source>Supprimer le correspondant, les examens concernés n&apos;auront plus de correspondant.</source>
        <translation>Delete the correspondent; its examinations will have none.</translation>
    </message>
    <message>
        <source>Choix d&apos;un nouveau correspondant :</source>
        <translation>New correspondent:</translation>
    </message>
    <message>
        <source>Le correspondant &quot;%1&quot; va être supprimé.</source>
        <translation>The correspondent &quot;%1&quot; will be deleted.</translation>
    </message>
    <message>
        <source>Les examens concernés vont être associés au correspondant &quot;%1&quot;.</source>
        <translation>Its examinations will get the correspondent &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Les examens concernés n&apos;auront plus de correspondant.</source>
        <translation>Its examinations will have no correspondent.</translation>
    </message>
    <message>
        <source>Supprimer la profession et en définir une autre pour les patients concernés.</source>
        <translation>Delete the profession and choose another one for its patients.</translation>
    </message>
    <message>
        <source>Supprimer la profession, les patients concernés n&apos;auront plus de profession.</source>
        <translation>Delete the profession; its patients will have none.</translation>
    </message>
    <message>
        <source>Choix d&apos;une nouvelle profession :</source>
        <translation>New profession:</translation>
    </message>
    <message>
        <source>La profession &quot;%1&quot; va être supprimée.</source>
        <translation>The profession &quot;%1&quot; will be deleted.</translation>
    </message>
    <message>
        <source>Les patients concernés vont être associés à la profession &quot;%1&quot;.</source>
        <translation>Its patients will get the profession &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Les patients concernés n&apos;auront plus de profession.</source>
        <translation>Its patients will have no profession.</translation>
    </message>
    <message>
        <source>Supprimer la norme et en définir une autre pour les mesures concernées.</source>
        <translation>Delete the norm and choose another one for its measures.</translation>
    </message>
    <message>
        <source>Supprimer la norme, les mesures concernées n&apos;auront plus de norme.</source>
        <translation>Delete the norm; its measures will have none.</translation>
    </message>
    <message>
        <source>Choix d&apos;une nouvelle norme :</source>
        <translation>New norm:</translation>
    </message>
    <message>
        <source>La norme &quot;%1&quot; va être supprimée.</source>
        <translation>The norm &quot;%1&quot; will be deleted.</translation>
    </message>
    <message>
        <source>Les mesures concernées vont être associées à la norme &quot;%1&quot;.</source>
        <translation>Its measures will get the norm &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Les mesures concernées n&apos;auront plus de norme.</source>
        <translation>Its measures will have no norm.</translation>
    </message>
    <message>
        <source>Cliquez sur terminer pour effectuer le changement.</source>
        <translation>Click Finish to make the change.</translation>
    </message>
    <message>
        <source>Options possibles :</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>&lt; &amp;Précédent</source>
        <translation>&lt; &amp;Back</translation>
    </message>
    <message>
        <source>&amp;Suivant &gt;</source>
        <translation>&amp;Next &gt;</translation>
    </message>
    <message>
        <source>&amp;Terminer</source>
        <translation>&amp;Finish</translation>
    </message>
    <message>
        <source>Choisissez une nouvelle référence</source>
        <translation>Choose a new reference</translation>
    </message>
    <message>
        <source>Echec...</source>
        <translation>Failed...</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment supprimer %1 ?</source>
        <translation>Do you really want to delete %1?</translation>
    </message>
    <message>
        <source>210 mm/297 mm - A4 Portrait</source>
        <translation>210 mm/297 mm - A4 portrait</translation>
    </message>
    <message>
        <source>297 mm/210 mm - A4 Paysage</source>
        <translation>297 mm/210 mm - A4 landscape</translation>
    </message>
    <message>
        <source>297 mm/420 mm - A3 Portrait</source>
        <translation>297 mm/420 mm - A3 portrait</translation>
    </message>
    <message>
        <source>340 mm/340 mm - Personnalisé</source>
        <translation>340 mm/340 mm - Custom</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Adressé par</source>
        <translation>Referred by</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Age</translation>
    </message>
    <message>
        <source>Age :</source>
        <translation>Age:</translation>
    </message>
    <message>
        <source>Analyse de la marche</source>
        <translation>Gait analysis</translation>
    </message>
    <message>
        <source>Analyse dynamique</source>
        <translation>Dynamic analysis</translation>
    </message>
    <message>
        <source>Analyse posturologique</source>
        <translation>Posturography analysis</translation>
    </message>
    <message>
        <source>Analyse statique</source>
        <translation>Static analysis</translation>
    </message>
    <message>
        <source>Aperçu avant impression</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Arrière-pied : poussée</source>
        <translation>Rearfoot: load</translation>
    </message>
    <message>
        <source>Arrière-pied : répartition</source>
        <translation>Rearfoot: share of foot</translation>
    </message>
    <message>
        <source>Arrière-pied : surface</source>
        <translation>Rearfoot: area</translation>
    </message>
    <message>
        <source>Avant-pied : poussée</source>
        <translation>Forefoot: load</translation>
    </message>
    <message>
        <source>Avant-pied : répartition</source>
        <translation>Forefoot: share of foot</translation>
    </message>
    <message>
        <source>Avant-pied : surface</source>
        <translation>Forefoot: area</translation>
    </message>
    <message>
        <source>Cadrage de l&apos;impression taille réelle</source>
        <translation>True-scale print framing</translation>
    </message>
    <message>
        <source>Classe :</source>
        <translation>Class:</translation>
    </message>
    <message>
        <source>Code postal :</source>
        <translation>Postcode:</translation>
    </message>
    <message>
        <source>Comparaison de 2 mesures</source>
        <translation>Comparison of 2 measures</translation>
    </message>
    <message>
        <source>Comparaison de 4 mesures</source>
        <translation>Comparison of 4 measures</translation>
    </message>
    <message>
        <source>Correspondant :</source>
        <translation>Referring doctor:</translation>
    </message>
    <message>
        <source>Date :</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Date de nais. :</source>
        <translation>Birth date:</translation>
    </message>
    <message>
        <source>Dernière page</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Document établi par le praticien à partir des mesures enregistrées. Ne remplace pas un avis médical.</source>
        <translation>Document prepared by the practitioner from the recorded measures. It does not replace medical advice.</translation>
    </message>
    <message>
        <source>Dynamique - Analyse des 2 pieds</source>
        <translation>Dynamic - Both feet analysis</translation>
    </message>
    <message>
        <source>Détail :</source>
        <translation>Details:</translation>
    </message>
    <message>
        <source>Enregistrer en PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Examen :</source>
        <translation>Examination:</translation>
    </message>
    <message>
        <source>Fiche patient</source>
        <translation>Patient record</translation>
    </message>
    <message>
        <source>Format papier</source>
        <translation>Paper format</translation>
    </message>
    <message>
        <source>Féminin</source>
        <translation>Female</translation>
    </message>
    <message>
        <source>Hauteur page (mm)</source>
        <translation>Page height (mm)</translation>
    </message>
    <message>
        <source>Image non disponible</source>
        <translation>Picture not available</translation>
    </message>
    <message>
        <source>Interrogatoire :</source>
        <translation>Interview:</translation>
    </message>
    <message>
        <source>L&apos;impression n&apos;a pas pu commencer.</source>
        <translation>Printing could not start.</translation>
    </message>
    <message>
        <source>Largeur page (mm)</source>
        <translation>Page width (mm)</translation>
    </message>
    <message>
        <source>Lieu de naissance :</source>
        <translation>Place of birth:</translation>
    </message>
    <message>
        <source>Liste des patients </source>
        <translation>Patient list </translation>
    </message>
    <message>
        <source>Long./Durée</source>
        <translation>Length/Duration</translation>
    </message>
    <message>
        <source>Long./Surf. env.</source>
        <translation>Length/Envelope area</translation>
    </message>
    <message>
        <source>Longueur trace</source>
        <translation>Path length</translation>
    </message>
    <message>
        <source>Longueur/Surface</source>
        <translation>Length/Area</translation>
    </message>
    <message>
        <source>Masculin</source>
        <translation>Male</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Nombre de patients :</source>
        <translation>Number of patients:</translation>
    </message>
    <message>
        <source>Note :</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>Note examen :</source>
        <translation>Examination note:</translation>
    </message>
    <message>
        <source>Note mesure :</source>
        <translation>Measure note:</translation>
    </message>
    <message>
        <source>Notes de l&apos;examen</source>
        <translation>Examination notes</translation>
    </message>
    <message>
        <source>Orvane</source>
        <translation>Walkway</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Pathologie :</source>
        <translation>Pathology:</translation>
    </message>
    <message>
        <source>Poids :</source>
        <translation>Weight:</translation>
    </message>
    <message>
        <source>Pointure :</source>
        <translation>Shoe size:</translation>
    </message>
    <message>
        <source>Poussée</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Première page</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Profession :</source>
        <translation>Occupation:</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>First name:</translation>
    </message>
    <message>
        <source>Sexe :</source>
        <translation>Sex:</translation>
    </message>
    <message>
        <source>Stabilométrie</source>
        <translation>Stabilometry</translation>
    </message>
    <message>
        <source>Surface RMS</source>
        <translation>RMS area</translation>
    </message>
    <message>
        <source>Surface env.</source>
        <translation>Envelope area</translation>
    </message>
    <message>
        <source>Surface rect.</source>
        <translation>Rectangle area</translation>
    </message>
    <message>
        <source>Surface trace</source>
        <translation>Path area</translation>
    </message>
    <message>
        <source>Taille :</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Taille plate-forme</source>
        <translation>Plate size</translation>
    </message>
    <message>
        <source>Titre :</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Type de pied</source>
        <translation>Foot type</translation>
    </message>
    <message>
        <source>Tél. :</source>
        <translation>Tel.:</translation>
    </message>
    <message>
        <source>Tél. Bureau</source>
        <translation>Office tel.</translation>
    </message>
    <message>
        <source>Tél. privé</source>
        <translation>Private tel.</translation>
    </message>
    <message>
        <source>Var.Ant.</source>
        <translation>Ant. SD</translation>
    </message>
    <message>
        <source>Var.Lat.</source>
        <translation>Lat. SD</translation>
    </message>
    <message>
        <source>Ville :</source>
        <translation>Town:</translation>
    </message>
    <message>
        <source>Vit. Moy. Quad.</source>
        <translation>RMS mean speed</translation>
    </message>
    <message>
        <source>Vit.Ant.</source>
        <translation>Ant. speed</translation>
    </message>
    <message>
        <source>Vit.Lat.</source>
        <translation>Lat. speed</translation>
    </message>
    <message>
        <source>X moy.</source>
        <translation>Mean X</translation>
    </message>
    <message>
        <source>Y moy.</source>
        <translation>Mean Y</translation>
    </message>
    <message>
        <source>Zoom à la largeur</source>
        <translation>Fit width</translation>
    </message>
    <message>
        <source>Zoom à la page</source>
        <translation>Fit page</translation>
    </message>
    <message>
        <source>ans</source>
        <translation>years</translation>
    </message>
    <message>
        <source>Imprimer (Ctrl+clic : taille réelle)</source>
        <translation>Print (Ctrl+click: true scale)</translation>
    </message>
    <message>
        <source>Imprimer les notes de l&apos;examen</source>
        <translation>Print the examination notes</translation>
    </message>
    <message>
        <source>Liste</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Chaussures</source>
        <translation>Shoes</translation>
        <source>Acquisition impossible ! Veuillez renseigner la POINTURE et la TAILLE du patient.</source>
        <translation>Acquisition impossible! Please enter the patient's SHOE SIZE and HEIGHT.</translation>
    </message>
    <message>
        <source>Faire descendre le patient de la plate-forme AVANT de cliquer sur Ok !</source>
        <translation>Have the patient step off the plate BEFORE clicking OK!</translation>
    </message>
    <message>
        <source>Paramètres d&apos;acquisition</source>
        <translation>Acquisition parameters</translation>
    </message>
    <message>
        <source>Durée (s)</source>
        <translation>Duration (s)</translation>
    </message>
    <message>
        <source>Nb de mesures</source>
        <translation>Number of measures</translation>
    </message>
    <message>
        <source>Nombre d&apos;images</source>
        <translation>Number of images</translation>
    </message>
    <message>
        <source>Pressions</source>
        <translation>Pressures</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Positionnez le patient dans la situation :</source>
        <translation>Place the patient in the situation:</translation>
    </message>
    <message>
        <source>Ouvre le port </source>
        <translation>Opening port </translation>
    </message>
    <message>
        <source>Plate-forme détectée sur le port </source>
        <translation>Plate detected on port </translation>
    </message>
    <message>
        <source>Voulez-vous enregistrer cette configuration ?</source>
        <translation>Do you want to save this configuration?</translation>
    </message>
    <message>
        <source>Plate-forme recalibrée.</source>
        <translation>Plate recalibrated.</translation>
    </message>
    <message>
        <source>Erreur Réponse</source>
        <translation>Reply error</translation>
    </message>
    <message>
        <source>Erreur Port Com</source>
        <translation>Serial port error</translation>
    </message>
    <message>
        <source>Erreur inattendue</source>
        <translation>Unexpected error</translation>
    </message>
    <message>
        <source>Faire descendre le patient de la plate-forme et relancer l&apos;application pour accéder aux acquisitions !</source>
        <translation>Have the patient step off the plate and start the program again to record measures!</translation>
    </message>
    <message>
        <source>Imprimer la surface et les valeurs</source>
        <translation>Print the surface and the values</translation>
    </message>
    <message>
        <source>Phases du pas</source>
        <translation>Step phases</translation>
    </message>
    <message>
        <source>Analyse 3D</source>
        <translation>3D analysis</translation>
    </message>
    <message>
        <source>Ouvrir le modèle</source>
        <translation>Open template</translation>
    </message>
    <message>
        <source>Sauver le modèle</source>
        <translation>Save template</translation>
    </message>
    <message>
        <source>RAZ</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Remise à zéro</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Mesure active</source>
        <translation>Active measure</translation>
    </message>
    <message>
        <source>Toutes les mesures séparées</source>
        <translation>Every measure separately</translation>
    </message>
    <message>
        <source>2 Mesures superposées</source>
        <translation>2 superposed measures</translation>
    </message>
    <message>
        <source>Toutes les mesures superposées</source>
        <translation>All measures superposed</translation>
    </message>
    <message>
        <source>Ajuster les photos</source>
        <translation>Stretch the photos</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Empreinte</source>
        <translation>Footprint</translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation>Full page</translation>
    </message>
    <message>
        <source>Tapez votre note personnelle ici !</source>
        <translation>Type your personal note here!</translation>
    </message>
    <message>
        <source>En-tête du cabinet</source>
        <translation>Practice heading</translation>
    </message>
    <message>
        <source>Charger une image</source>
        <translation>Load a picture</translation>
    </message>
    <message>
        <source>Editer la note perso</source>
        <translation>Edit the personal note</translation>
    </message>
    <message>
        <source>Ouvrir une image</source>
        <translation>Open a picture</translation>
    </message>
    <message>
        <source>Image illisible : </source>
        <translation>Unreadable picture: </translation>
    </message>
    <message>
        <source>Le modèle du rapport a été modifié car il était incompatible avec le mode impression choisi.</source>
        <translation>The report template was changed because it did not suit the chosen print mode.</translation>
    </message>
    <message>
        <source>Le mode impression et le modèle de rapport choisi sont incompatibles.</source>
        <translation>The print mode and the chosen report template do not go together.</translation>
    </message>
    <message>
        <source>Pas de rapport composé pour une mesure Orvane</source>
        <translation>No composed report for a walkway measure</translation>
    </message>
    <message>
        <source>Chargez une mesure</source>
        <translation>Load a measure</translation>
    </message>
    <message>
        <source>Cochez les 2 mesures à imprimer :</source>
        <translation>Tick the 2 measures to print:</translation>
    </message>
    <message>
        <source>Mesure </source>
        <translation>Measure </translation>
    </message>
    <message>
        <source>n°</source>
        <translation>no. </translation>
    </message>
    <message>
        <source>Modèle de rapport </source>
        <translation>Report template </translation>
    </message>
    <message>
        <source>Posturo</source>
        <translation>Posturography</translation>
    </message>
    <message>
        <source>Photo 1</source>
        <translation>Photo 1</translation>
    </message>
    <message>
        <source>Photo 2</source>
        <translation>Photo 2</translation>
    </message>
    <message>
        <source>Photo 3</source>
        <translation>Photo 3</translation>
    </message>
    <message>
        <source>Photo 4</source>
        <translation>Photo 4</translation>
    </message>
    <message>
        <source>Photo 5</source>
        <translation>Photo 5</translation>
    </message>
    <message>
        <source>Photo 6</source>
        <translation>Photo 6</translation>
    </message>
    <message>
        <source>Cartographie des pressions</source>
        <translation>Pressure map</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Cartographie des pressions PD</source>
        <translation>Pressure map RF</translation>
    </message>
    <message>
        <source>Isopressions PD</source>
        <translation>Isobars RF</translation>
    </message>
    <message>
        <source>Contour PD</source>
        <translation>Outline RF</translation>
    </message>
    <message>
        <source>3D PD</source>
        <translation>3D RF</translation>
    </message>
    <message>
        <source>Impulse PD</source>
        <translation>Impulse RF</translation>
    </message>
    <message>
        <source>Temps de contact PD</source>
        <translation>Contact time RF</translation>
    </message>
    <message>
        <source>Impulse PG</source>
        <translation>Impulse LF</translation>
    </message>
    <message>
        <source>Temps de contact PG</source>
        <translation>Contact time LF</translation>
    </message>
    <message>
        <source>Note patient</source>
        <translation>Patient note</translation>
    </message>
    <message>
        <source>Note examen</source>
        <translation>Examination note</translation>
    </message>
    <message>
        <source>Note mesure</source>
        <translation>Measure note</translation>
    </message>
    <message>
        <source>Note personnelle</source>
        <translation>Personal note</translation>
    </message>
    <message>
        <source>Résultats PD</source>
        <translation>Results RF</translation>
    </message>
    <message>
        <source>PG</source>
        <translation>LF</translation>
    </message>
    <message>
        <source>Résultats 2 mesures</source>
        <translation>Results of 2 measures</translation>
    </message>
    <message>
        <source>Stabilogramme XY</source>
        <translation>Stabilogram XY</translation>
    </message>
    <message>
        <source>Stabilogramme X</source>
        <translation>Stabilogram X</translation>
    </message>
    <message>
        <source>Stabilogramme Y</source>
        <translation>Stabilogram Y</translation>
    </message>
    <message>
        <source>Histogramme XY</source>
        <translation>Histogram XY</translation>
    </message>
    <message>
        <source>Histogramme X</source>
        <translation>Histogram X</translation>
    </message>
    <message>
        <source>Histogramme Y</source>
        <translation>Histogram Y</translation>
    </message>
    <message>
        <source>Histogramme Sectoriel</source>
        <translation>Sector histogram</translation>
    </message>
    <message>
        <source>FFT XY</source>
        <translation>FFT XY</translation>
    </message>
    <message>
        <source>FFT X</source>
        <translation>FFT X</translation>
    </message>
    <message>
        <source>FFT Y</source>
        <translation>FFT Y</translation>
    </message>
    <message>
        <source>Auto Corrélation XY</source>
        <translation>Autocorrelation XY</translation>
    </message>
    <message>
        <source>Auto Corrélation X</source>
        <translation>Autocorrelation X</translation>
    </message>
    <message>
        <source>Auto Corrélation Y</source>
        <translation>Autocorrelation Y</translation>
    </message>
    <message>
        <source>Inter Corrélation</source>
        <translation>Cross-correlation</translation>
    </message>
    <message>
        <source>Force PG/PD</source>
        <translation>Force LF/RF</translation>
    </message>
    <message>
        <source>Force PG</source>
        <translation>Force LF</translation>
    </message>
    <message>
        <source>Force PD</source>
        <translation>Force RF</translation>
    </message>
    <message>
        <source>Superposition PG/PD</source>
        <translation>Overlay LF/RF</translation>
    </message>
    <message>
        <source>Superposition PG</source>
        <translation>Overlay LF</translation>
    </message>
    <message>
        <source>Superposition PD</source>
        <translation>Overlay RF</translation>
    </message>
    <message>
        <source>Surface PG/PD</source>
        <translation>Area LF/RF</translation>
    </message>
    <message>
        <source>Surface PG</source>
        <translation>Area LF</translation>
    </message>
    <message>
        <source>Surface PD</source>
        <translation>Area RF</translation>
    </message>
    <message>
        <source>Pression moyenne PG/PD</source>
        <translation>Mean pressure LF/RF</translation>
    </message>
    <message>
        <source>Pression moyenne PG</source>
        <translation>Mean pressure LF</translation>
    </message>
    <message>
        <source>Pression moyenne PD</source>
        <translation>Mean pressure RF</translation>
    </message>
    <message>
        <source>Pression maximale PG/PD</source>
        <translation>Peak pressure LF/RF</translation>
    </message>
    <message>
        <source>Pression maximale PG</source>
        <translation>Peak pressure LF</translation>
    </message>
    <message>
        <source>Pression maximale PD</source>
        <translation>Peak pressure RF</translation>
    </message>
    <message>
        <source>Vitesse PG/PD</source>
        <translation>Speed LF/RF</translation>
    </message>
    <message>
        <source>Vitesse PG</source>
        <translation>Speed LF</translation>
    </message>
    <message>
        <source>Vitesse PD</source>
        <translation>Speed RF</translation>
    </message>
    <message>
        <source>Déviation XY</source>
        <translation>Deviation XY</translation>
    </message>
    <message>
        <source>Déviation X</source>
        <translation>Deviation X</translation>
    </message>
    <message>
        <source>Déviation Y</source>
        <translation>Deviation Y</translation>
    </message>
    <message>
        <source>Instabilité posturale</source>
        <translation>Postural instability</translation>
    </message>
    <message>
        <source>Calculs FFT</source>
        <translation>FFT calculations</translation>
    </message>
    <message>
        <source>Résultats posturo</source>
        <translation>Posturography results</translation>
    </message>
    <message>
        <source>Base de données introuvable : </source>
        <translation>Database not found: </translation>
    </message>
    <message>
        <source>La base de données ne peut être ouverte : </source>
        <translation>The database cannot be opened: </translation>
    </message>
    <message>
        <source>Erreur de la base de données : </source>
        <translation>Database error: </translation>
    </message>
    <message>
        <source>Dossier non accessible en écriture, le logiciel ne peut être lancé : </source>
        <translation>Folder not writable, the program cannot start: </translation>
    </message>
    <message>
        <source>Graphes des mesures posturographiques</source>
        <translation>Graphs of posturography measures</translation>
    </message>
    <message>
        <source>Stabilogrammes</source>
        <translation>Stabilograms</translation>
    </message>
    <message>
        <source>Histogrammes</source>
        <translation>Histograms</translation>
    </message>
    <message>
        <source>Histo Sectoriel</source>
        <translation>Sector histo</translation>
    </message>
    <message>
        <source>FFT</source>
        <translation>FFT</translation>
    </message>
    <message>
        <source>Auto Corrélation</source>
        <translation>Autocorrelation</translation>
    </message>
    <message>
        <source>Déviations</source>
        <translation>Deviations</translation>
    </message>
    <message>
        <source>Instabilité Post</source>
        <translation>Postural instability</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Temps (s)</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>Référentiel</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Centre Triangle</source>
        <translation>Triangle centre</translation>
    </message>
    <message>
        <source>Centre Forces</source>
        <translation>Centre of forces</translation>
    </message>
    <message>
        <source>Axe Inter-Malléol.</source>
        <translation>Inter-malleolar axis</translation>
    </message>
    <message>
        <source>Centre Polygone</source>
        <translation>Polygon centre</translation>
    </message>
    <message>
        <source>Paramètres Histo</source>
        <translation>Histogram settings</translation>
    </message>
    <message>
        <source>Abs</source>
        <translation>Abs</translation>
    </message>
    <message>
        <source>Paramètres FFT</source>
        <translation>FFT settings</translation>
    </message>
    <message>
        <source>Fenêtre</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Echelle log</source>
        <translation>Log scale</translation>
    </message>
    <message>
        <source>Raies</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Tableaux d&apos;énergie</source>
        <translation>Energy tables</translation>
    </message>
    <message>
        <source>Pics FFT</source>
        <translation>FFT peaks</translation>
    </message>
    <message>
        <source>Origine</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Libellés</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Epaisseur</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>Limites de l&apos;analyse</source>
        <translation>Analysis limits</translation>
    </message>
    <message>
        <source>Définir le début</source>
        <translation>Set the start</translation>
    </message>
    <message>
        <source>Définir la fin</source>
        <translation>Set the end</translation>
    </message>
    <message>
        <source>Etendue</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>Ecart moyen</source>
        <translation>Mean deviation</translation>
    </message>
    <message>
        <source>Vitesse moy.</source>
        <translation>Mean speed</translation>
    </message>
    <message>
        <source>Latéro-latéral</source>
        <translation>Lateral</translation>
    </message>
    <message>
        <source>Antéro-postérieur</source>
        <translation>Antero-posterior</translation>
    </message>
    <message>
        <source>Longueur</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>L/S</source>
        <translation>L/S</translation>
    </message>
    <message>
        <source>Vit.Moy.Q.</source>
        <translation>Mean sq. speed</translation>
    </message>
    <message>
        <source>X Moyen</source>
        <translation>Mean X</translation>
    </message>
    <message>
        <source>Y Moyen</source>
        <translation>Mean Y</translation>
    </message>
    <message>
        <source>X :</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y :</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Histogramme</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Echantillons</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>Histogramme sectoriel  -  36 secteurs de 10°</source>
        <translation>Sector histogram  -  36 sectors of 10°</translation>
    </message>
    <message>
        <source>Puissance</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>Valeur de l&apos;indice de corrélation</source>
        <translation>Correlation index</translation>
    </message>
    <message>
        <source>Décalage (images)</source>
        <translation>Lag (images)</translation>
    </message>
    <message>
        <source>Inter corrélation XY</source>
        <translation>XY cross-correlation</translation>
    </message>
    <message>
        <source>Auto corrélation</source>
        <translation>Autocorrelation</translation>
    </message>
    <message>
        <source>Déviation</source>
        <translation>Deviation</translation>
    </message>
    <message>
        <source>Annuler le zoom</source>
        <translation>Undo zoom</translation>
    </message>
    <message>
        <source>Pleine page</source>
        <translation>Full page</translation>
    </message>
    <message>
        <source>Autre graphe</source>
        <translation>Other graph</translation>
    </message>
    <message>
        <source>Les 2 graphes</source>
        <translation>Both graphs</translation>
    </message>
    <message>
        <source>Partie réelle</source>
        <translation>Real part</translation>
    </message>
    <message>
        <source>Partie imaginaire</source>
        <translation>Imaginary part</translation>
    </message>
    <message>
        <source>Naturel</source>
        <translation>Rectangular</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation>Blackman</translation>
    </message>
    <message>
        <source>Cloche</source>
        <translation>Bell</translation>
    </message>
    <message>
        <source>Sinus</source>
        <translation>Sine</translation>
    </message>
    <message>
        <source>Cosinus</source>
        <translation>Cosine</translation>
    </message>
    <message>
        <source>Parzen</source>
        <translation>Parzen</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>Hamming</translation>
    </message>
    <message>
        <source>Hanning</source>
        <translation>Hanning</translation>
    </message>
    <message>
        <source>Type :</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Fenêtre :</source>
        <translation>Window:</translation>
    </message>
    <message>
        <source>Filtre Passe Bas &lt; 0.4 Hz</source>
        <translation>Low-pass filter &lt; 0.4 Hz</translation>
    </message>
    <message>
        <source>Filtre Passe Haut &gt; 0.4 Hz</source>
        <translation>High-pass filter &gt; 0.4 Hz</translation>
    </message>
    <message>
        <source>* : Total = sur la totalité du spectre et non somme des bandes !</source>
        <translation>* : Total = over the whole spectrum, not the sum of the bands!</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>Energy</translation>
    </message>
    <message>
        <source>Energie (%)</source>
        <translation>Energy (%)</translation>
    </message>
    <message>
        <source>Fréq.</source>
        <translation>Freq.</translation>
    </message>
    <message>
        <source>Amp/Puis</source>
        <translation>Amp/Power</translation>
    </message>
    <message>
        <source>Pic</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>La TAILLE du patient est obligatoire. Merci de renseigner ce champ.</source>
        <translation>The patient&apos;s HEIGHT is required. Please fill in this field.</translation>
    </message>
    <message>
        <source>Erreur LoadDataPost : </source>
        <translation>LoadDataPost error: </translation>
    </message>
    <message>
        <source>Centre du Triangle</source>
        <translation>Triangle centre</translation>
    </message>
    <message>
        <source>Centre Stat. des Forces</source>
        <translation>Statistical centre of forces</translation>
    </message>
    <message>
        <source>Axe Inter-Malléolaire</source>
        <translation>Inter-malleolar axis</translation>
    </message>
    <message>
        <source>Centre du Polygone</source>
        <translation>Polygon centre</translation>
    </message>
    <message>
        <source>Centre Plate Forme</source>
        <translation>Plate centre</translation>
    </message>
    <message>
        <source>Visualisation</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Grille</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Réf</source>
        <translation>Ref.</translation>
    </message>
    <message>
        <source>Pente</source>
        <translation>Slope</translation>
    </message>
    <message>
        <source>Pieds</source>
        <translation>Feet</translation>
    </message>
    <message>
        <source>Stato G</source>
        <translation>Global stato</translation>
    </message>
    <message>
        <source>Stato pied</source>
        <translation>Foot stato</translation>
    </message>
    <message>
        <source>Axe Podo</source>
        <translation>Foot axis</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>E. type X</source>
        <translation>SD X</translation>
    </message>
    <message>
        <source>E. type Y</source>
        <translation>SD Y</translation>
    </message>
    <message>
        <source>LFS</source>
        <translation>LFS</translation>
    </message>
    <message>
        <source>VFY</source>
        <translation>VFY</translation>
    </message>
    <message>
        <source>Vit. moy</source>
        <translation>Mean speed</translation>
    </message>
    <message>
        <source>Situation</source>
        <translation>Situation</translation>
    </message>
    <message>
        <source>Calculs et infos</source>
        <translation>Calculations and details</translation>
    </message>
    <message>
        <source>Paramètres normés</source>
        <translation>Parameters against the norm</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Autres paramètres</source>
        <translation>Other parameters</translation>
    </message>
    <message>
        <source>Aucune norme</source>
        <translation>No norm</translation>
    </message>
    <message>
        <source>AN02X %</source>
        <translation>AN02X %</translation>
    </message>
    <message>
        <source>AN02Y %</source>
        <translation>AN02Y %</translation>
    </message>
    <message>
        <source>AN03X</source>
        <translation>AN03X</translation>
    </message>
    <message>
        <source>AN03Y</source>
        <translation>AN03Y</translation>
    </message>
    <message>
        <source>Vitesse moy</source>
        <translation>Mean speed</translation>
    </message>
    <message>
        <source>Longueur X</source>
        <translation>Length X</translation>
    </message>
    <message>
        <source>Longueur Y</source>
        <translation>Length Y</translation>
    </message>
    <message>
        <source>Corrélation</source>
        <translation>Correlation</translation>
    </message>
    <message>
        <source>X max</source>
        <translation>X max</translation>
    </message>
    <message>
        <source>X min</source>
        <translation>X min</translation>
    </message>
    <message>
        <source>Y max</source>
        <translation>Y max</translation>
    </message>
    <message>
        <source>Y min</source>
        <translation>Y min</translation>
    </message>
    <message>
        <source>Inclin. moy.</source>
        <translation>Mean tilt</translation>
    </message>
    <message>
        <source>Inclin. std.</source>
        <translation>Tilt SD</translation>
    </message>
    <message>
        <source>Déport</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Décharger</source>
        <translation>Unload</translation>
    </message>
    <message>
        <source>Cette mesure</source>
        <translation>This measure</translation>
    </message>
    <message>
        <source>Toutes les mesures</source>
        <translation>All measures</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment décharger toutes les mesures ? </source>
        <translation>Do you really want to unload all the measures? </translation>
    </message>
    <message>
        <source>Voulez-vous vraiment décharger cette mesure ? </source>
        <translation>Do you really want to unload this measure? </translation>
    </message>
    <message>
        <source>Comparer</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Comparaison des données posturologiques</source>
        <translation>Comparison of posturography data</translation>
    </message>
    <message>
        <source>Quotients</source>
        <translation>Quotients</translation>
    </message>
    <message>
        <source>Mosaique horizontal</source>
        <translation>Tile horizontally</translation>
    </message>
    <message>
        <source>Mosaïque vertical</source>
        <translation>Stack vertically</translation>
    </message>
    <message>
        <source>Comparaison posturologique</source>
        <translation>Posturography comparison</translation>
    </message>
    <message>
        <source>Comparaison podologique</source>
        <translation>Podiatric comparison</translation>
    </message>
    <message>
        <source>Comparaison des données podologiques</source>
        <translation>Comparison of podiatric data</translation>
    </message>
    <message>
        <source>AVANT</source>
        <translation>FRONT</translation>
    </message>
    <message>
        <source>ARRIERE</source>
        <translation>REAR</translation>
    </message>
    <message>
        <source>PAR PIED</source>
        <translation>PER FOOT</translation>
    </message>
    <message>
        <source>GLOBAL</source>
        <translation>WHOLE</translation>
    </message>
    <message>
        <source>Echantillon %1 / %2</source>
        <translation>Sample %1 / %2</translation>
    </message>
    <message>
        <source>Vitesse relative</source>
        <translation>Relative speed</translation>
    </message>
    <message>
        <source>Graphes des mesures dynamiques, de marche et posturographiques</source>
        <translation>Graphs of dynamic, walkway and posturography measures</translation>
    </message>
    <message>
        <source>Références</source>
        <translation>References</translation>
    </message>
    <message>
        <source>Visibles</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Effacer les temps de phase</source>
        <translation>Clear the phase times</translation>
    </message>
    <message>
        <source>Pourcentages</source>
        <translation>Percentages</translation>
    </message>
    <message>
        <source>Temps (ms)</source>
        <translation>Time (ms)</translation>
    </message>
    <message>
        <source>Surf+PMax+PMoy</source>
        <translation>Surf+PMax+PMean</translation>
    </message>
    <message>
        <source>P. moyennes</source>
        <translation>Mean P.</translation>
    </message>
    <message>
        <source>P. maximales</source>
        <translation>Max. P.</translation>
    </message>
    <message>
        <source>Vitesses</source>
        <translation>Speeds</translation>
    </message>
    <message>
        <source>Pressions moyennes</source>
        <translation>Mean pressures</translation>
    </message>
    <message>
        <source>Pressions maximales</source>
        <translation>Maximum pressures</translation>
    </message>
    <message>
        <source>P. moyenne</source>
        <translation>Mean P.</translation>
    </message>
    <message>
        <source>P. maximale</source>
        <translation>Max. P.</translation>
    </message>
    <message>
        <source>Forces</source>
        <translation>Forces</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>Surfaces</translation>
    </message>
    <message>
        <source>Graphe Synthèse</source>
        <translation>Synthesis graph</translation>
    </message>
    <message>
        <source>Graphique dynamique : superposition pied gauche - pied droit</source>
        <translation>Dynamic graph: left foot over right foot</translation>
    </message>
    <message>
        <source>Commencer</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Positionnez le patient en appui bi-podal !</source>
        <translation>Have the patient stand on both feet!</translation>
    </message>
    <message>
        <source>Poussée Gauche / Droite</source>
        <translation>Left / Right thrust</translation>
    </message>
    <message>
        <source>Comparaison des résultats podologiques</source>
        <translation>Comparison of podiatric results</translation>
    </message>
    <message>
        <source>Comparaison des résultats posturologiques</source>
        <translation>Comparison of posturography results</translation>
    </message>
    <message>
        <source>Analyse couplée</source>
        <translation>Coupled analysis</translation>
    </message>
    <message>
        <source>Romberg</source>
        <translation>Romberg</translation>
    </message>
    <message>
        <source>Yeux fermés (mesure 1) / yeux ouverts (mesure 2)</source>
        <translation>Eyes closed (measure 1) / eyes open (measure 2)</translation>
    </message>
    <message>
        <source>Les mesures 1 et 2 doivent être des mesures posturologiques enregistrées.</source>
        <translation>Measures 1 and 2 must be stored posturography measures.</translation>
    </message>
    <message>
        <source>Romberg (%)</source>
        <translation>Romberg (%)</translation>
    </message>
    <message>
        <source>L/S env.</source>
        <translation>L/S envelope</translation>
    </message>
    <message>
        <source>Longueur/s</source>
        <translation>Length/s</translation>
    </message>
    <message>
        <source>Curseur</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>Analyse de la trace</source>
        <translation>Trace analysis</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Manuelle</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Force (%)</source>
        <translation>Force (%)</translation>
    </message>
    <message>
        <source>Force (N)</source>
        <translation>Force (N)</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Cliquer un numéro pour montrer ou cacher sa zone</source>
        <translation>Click a number to show or hide its zone</translation>
    </message>
    <message>
        <source>Angles automatiques gauche ; droit (°)</source>
        <translation>Automatic angles left ; right (°)</translation>
    </message>
    <message>
        <source>Mesure retournée de </source>
        <translation>Measure turned from </translation>
    </message>
    <message>
        <source>Analyse 12 zones</source>
        <translation>12-zone analysis</translation>
    </message>
    <message>
        <source>Analyse 7 zones</source>
        <translation>7-zone analysis</translation>
    </message>
    <message>
        <source>Exporter les calculs dans Excel</source>
        <translation>Export the calculations to Excel</translation>
    </message>
    <message>
        <source>&amp;Effacer</source>
        <translation>&amp;Erase</translation>
    </message>
    <message>
        <source>Effacer &amp;tout</source>
        <translation>Erase &amp;all</translation>
    </message>
    <message>
        <source>Durée (%)</source>
        <translation>Duration (%)</translation>
    </message>
    <message>
        <source>Durée (nb im)</source>
        <translation>Duration (no. im.)</translation>
    </message>
    <message>
        <source>Phase (ms)</source>
        <translation>Phase (ms)</translation>
    </message>
    <message>
        <source>Phase (%)</source>
        <translation>Phase (%)</translation>
    </message>
    <message>
        <source>Phase (nb im)</source>
        <translation>Phase (no. im.)</translation>
    </message>
    <message>
        <source>Dist. (mm)</source>
        <translation>Dist. (mm)</translation>
    </message>
    <message>
        <source>X abs. (mm)</source>
        <translation>Abs. X (mm)</translation>
    </message>
    <message>
        <source>Y abs. (mm)</source>
        <translation>Abs. Y (mm)</translation>
    </message>
    <message>
        <source>X relatif (mm)</source>
        <translation>Relative X (mm)</translation>
    </message>
    <message>
        <source>Y relatif (mm)</source>
        <translation>Relative Y (mm)</translation>
    </message>
    <message>
        <source>Point </source>
        <translation>Point </translation>
    </message>
    <message>
        <source>Analyse médio-latérale</source>
        <translation>Medio-lateral analysis</translation>
    </message>
    <message>
        <source>Latérale / Médiale</source>
        <translation>Lateral / Medial</translation>
    </message>
    <message>
        <source>Indice L/M</source>
        <translation>L/M index</translation>
    </message>
    <message>
        <source>Calculs Spatio-Temporels</source>
        <translation>Spatio-temporal calculations</translation>
    </message>
    <message>
        <source>Durée du Pas (ms)</source>
        <translation>Step duration (ms)</translation>
    </message>
    <message>
        <source>Durée du Cycle (ms)</source>
        <translation>Cycle duration (ms)</translation>
    </message>
    <message>
        <source>Durée du Simple Appui (ms)</source>
        <translation>Single support duration (ms)</translation>
    </message>
    <message>
        <source>Durée du Double Appui (ms)</source>
        <translation>Double support duration (ms)</translation>
    </message>
    <message>
        <source>Durée du Balancement (ms)</source>
        <translation>Swing duration (ms)</translation>
    </message>
    <message>
        <source>Durée de l'Enjambée (ms)</source>
        <translation>Stride duration (ms)</translation>
    </message>
    <message>
        <source>Longueur du Pas (mm)</source>
        <translation>Step length (mm)</translation>
    </message>
    <message>
        <source>Longueur du Cycle (mm)</source>
        <translation>Cycle length (mm)</translation>
    </message>
    <message>
        <source>Angle (°)</source>
        <translation>Angle (°)</translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Cadence</source>
        <translation>Cadence</translation>
    </message>
    <message>
        <source>pas/mn</source>
        <translation>steps/min</translation>
    </message>
    <message>
        <source>Vitesse d'animation</source>
        <translation>Animation speed</translation>
    </message>
    <message>
        <source>Somme</source>
        <translation>Sum</translation>
    </message>
    <message>
        <source>Synthèse</source>
        <translation>Synthesis</translation>
    </message>
    <message>
        <source>Acquisition dynamique multiple</source>
        <translation>Multiple dynamic acquisition</translation>
    </message>
    <message>
        <source>ATTENTE ACQUISITION</source>
        <translation>WAITING FOR ACQUISITION</translation>
    </message>
    <message>
        <source>ACQUISITION</source>
        <translation>ACQUISITION</translation>
    </message>
    <message>
        <source>CALCUL</source>
        <translation>PROCESSING</translation>
    </message>
    <message>
        <source>Pmax</source>
        <translation>Pmax</translation>
    </message>
    <message>
        <source>Pmoy</source>
        <translation>Pmean</translation>
    </message>
    <message>
        <source>Il faut au moins un pied gauche et un pied droit</source>
        <translation>At least one left foot and one right foot are needed</translation>
    </message>
    <message>
        <source>La mesure n'a pas pu être enregistrée.</source>
        <translation>The measure could not be saved.</translation>
    </message>
    <message>
        <source>Sélection </source>
        <translation>Selection </translation>
    </message>
    <message>
        <source>Tout Enregistrer</source>
        <translation>Save all</translation>
    </message>
    <message>
        <source>Enregistrer la sélection</source>
        <translation>Save the selection</translation>
    </message>
    <message>
        <source>%1 acquisition(s) enregistrée(s).</source>
        <translation>%1 acquisition(s) saved.</translation>
    </message>
    <message>
        <source>Acquisition(s) enregistrée(s) : </source>
        <translation>Acquisition(s) saved: </translation>
    </message>
    <message>
        <source>Acquisition(s) non enregistrée(s) : </source>
        <translation>Acquisition(s) not saved: </translation>
    </message>
    <message>
        <source>Voulez-vous quitter ?</source>
        <translation>Do you want to quit?</translation>
    </message>
    <message>
        <source>Type FFT :</source>
        <translation>FFT type:</translation>
    </message>
    <message>
        <source>Fenêtre FFT :</source>
        <translation>FFT window:</translation>
    </message>
    <message>
        <source>Erreur calcul Médio lat</source>
        <translation>Medio-lateral calculation error</translation>
    </message>
    <message>
        <source>Latéral</source>
        <translation>Lateral</translation>
    </message>
    <message>
        <source>Médial</source>
        <translation>Medial</translation>
    </message>
    <message>
        <source>Différence</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Assistant pour l'exportation</source>
        <translation>Export wizard</translation>
    </message>
    <message>
        <source>Assistant pour l'importation</source>
        <translation>Import wizard</translation>
    </message>
    <message>
        <source>Choix du patient</source>
        <translation>Choose the patient</translation>
    </message>
    <message>
        <source>Choix de l'examen</source>
        <translation>Choose the examinations</translation>
    </message>
    <message>
        <source>Sélectionner les examens à exporter :</source>
        <translation>Select the examinations to export:</translation>
    </message>
    <message>
        <source>Choix de la destination</source>
        <translation>Choose the destination</translation>
    </message>
    <message>
        <source>Fichier de destination :</source>
        <translation>Destination file:</translation>
    </message>
    <message>
        <source>Parcourir</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>&amp;Exporter</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>Choix de la source</source>
        <translation>Choose the source</translation>
    </message>
    <message>
        <source>Fichier source :</source>
        <translation>Source file:</translation>
    </message>
    <message>
        <source>&amp;Importer</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Fichiers échange Karvel (*.KVI)</source>
        <translation>Karvel exchange files (*.KVI)</translation>
    </message>
    <message>
        <source>Echec à l'exportation !</source>
        <translation>Export failed!</translation>
    </message>
    <message>
        <source>Echec à l'importation !</source>
        <translation>Import failed!</translation>
    </message>
    <message>
        <source>Rien n'a été importé.</source>
        <translation>Nothing was imported.</translation>
    </message>
    <message>
        <source>La POINTURE du patient est obligatoire. Merci de renseigner ce champ.</source>
        <translation>The patient's SHOE SIZE is required. Please fill in this field.</translation>
    </message>
    <message>
        <source>L'archive est illisible ou tronquée.</source>
        <translation>The archive cannot be read or is cut short.</translation>
    </message>
    <message>
        <source>L'archive contient un nom de fichier refusé : %1</source>
        <translation>The archive holds a refused file name: %1</translation>
    </message>
    <message>
        <source>L'archive contient deux fois le fichier %1.</source>
        <translation>The archive holds the file %1 twice.</translation>
    </message>
    <message>
        <source>Il manque le fichier %1 dans l'archive.</source>
        <translation>The file %1 is missing from the archive.</translation>
    </message>
    <message>
        <source>L'archive est trop volumineuse.</source>
        <translation>The archive is too large.</translation>
    </message>
    <message>
        <source>La table %1 est illisible.</source>
        <translation>The table %1 cannot be read.</translation>
    </message>
    <message>
        <source>Il manque la colonne %2 à la table %1.</source>
        <translation>The table %1 lacks the column %2.</translation>
    </message>
    <message>
        <source>L'archive ne contient aucun patient.</source>
        <translation>The archive holds no patient.</translation>
    </message>
    <message>
        <source>La mesure %1 n'a pas d'acquisition.</source>
        <translation>Measure %1 has no acquisition.</translation>
    </message>
    <message>
        <source>La mesure couplée %1 n'a pas d'enregistrement posturographique.</source>
        <translation>Coupled measure %1 has no posturography recording.</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut être écrit.</source>
        <translation>The file %1 cannot be written.</translation>
    </message>
    <message>
        <source>Exportation réussie dans le fichier </source>
        <translation>Export succeeded in the file </translation>
    </message>
    <message>
        <source>Importation réussie !</source>
        <translation>Import succeeded!</translation>
    </message>
    <message>
        <source>examen(s)</source>
        <translation>examination(s)</translation>
    </message>
    <message>
        <source>mesure(s)</source>
        <translation>measure(s)</translation>
    </message>
    <message>
        <source>Enregistre l'image</source>
        <translation>Save the image</translation>
    </message>
    <message>
        <source>Introuvable : </source>
        <translation>Not found: </translation>
    </message>
    <message>
        <source>Ce patient existe avec une autre date de naissance. OUI pour mettre à jour la date de naissance ou NON pour créer un autre patient</source>
        <translation>This patient exists with another birth date. YES to update the birth date or NO to create another patient</translation>
    </message>
    <message>
        <source>Nombre de patients</source>
        <translation>Number of patients</translation>
    </message>
    <message>
        <source>Nombre d'examens</source>
        <translation>Number of examinations</translation>
    </message>
    <message>
        <source>Nombre de mesures</source>
        <translation>Number of measures</translation>
    </message>
    <message>
        <source>Graphique</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Colorier</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Hommes</source>
        <translation>Men</translation>
    </message>
    <message>
        <source>Femmes</source>
        <translation>Women</translation>
    </message>
    <message>
        <source>Hommes et femmes</source>
        <translation>Men and women</translation>
    </message>
    <message>
        <source>Statistiques :</source>
        <translation>Statistics:</translation>
    </message>
    <message>
        <source>Liste des patients par correspondant</source>
        <translation>Patients by referrer</translation>
    </message>
    <message>
        <source>Liste des patients par pathologie</source>
        <translation>Patients by pathology</translation>
    </message>
    <message>
        <source>Liste des patients par profession</source>
        <translation>Patients by profession</translation>
    </message>
    <message>
        <source>Date nais.</source>
        <translation>Birth date</translation>
    </message>
    <message>
        <source>Sélection :</source>
        <translation>Selection:</translation>
    </message>
    <message>
        <source> Critères </source>
        <translation> Criteria </translation>
    </message>
    <message>
        <source>Tous les patients</source>
        <translation>All patients</translation>
    </message>
    <message>
        <source>Par pathologie</source>
        <translation>By pathology</translation>
    </message>
    <message>
        <source>Par correspondant</source>
        <translation>By referrer</translation>
    </message>
    <message>
        <source>Par date d'examen :</source>
        <translation>By examination date:</translation>
    </message>
    <message>
        <source>du</source>
        <translation>from</translation>
    </message>
    <message>
        <source>au</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Format incorrect pour les dates ... Corrigez S.V.P. !</source>
        <translation>Incorrect date format ... Please correct!</translation>
    </message>
    <message>
        <source>Fichier CSV (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>Fichier texte (*.txt)</source>
        <translation>Text file (*.txt)</translation>
        <source>Exporter dans Excel</source>
        <translation>Export to a spreadsheet</translation>
    </message>
    <message>
        <source>Vous souhaitez exporter :</source>
        <translation>You wish to export:</translation>
    </message>
    <message>
        <source>les informations concernant le patient</source>
        <translation>the patient's details</translation>
    </message>
    <message>
        <source>les informations concernant l'acquisition</source>
        <translation>the acquisition's details</translation>
    </message>
    <message>
        <source>les calculs</source>
        <translation>the calculations</translation>
    </message>
    <message>
        <source>les calculs FFT</source>
        <translation>the FFT calculations</translation>
    </message>
    <message>
        <source>les coordonnées des centres de pression</source>
        <translation>the centre of pressure coordinates</translation>
    </message>
    <message>
        <source>les données capteurs</source>
        <translation>the sensor data</translation>
    </message>
    <message>
        <source>Exporter dans un fichier existant</source>
        <translation>Export into an existing file</translation>
    </message>
    <message>
        <source>&amp;Sélectionner tout</source>
        <translation>&amp;Select all</translation>
    </message>
    <message>
        <source>&amp;Effacer tout</source>
        <translation>&amp;Clear all</translation>
    </message>
    <message>
        <source>Le classeur %1 est illisible.</source>
        <translation>The workbook %1 cannot be read.</translation>
    </message>
    <message>
        <source>Impossible d'écrire le classeur %1.</source>
        <translation>The workbook %1 cannot be written.</translation>
    </message>
    <message>
        <source>Données capteurs</source>
        <translation>Sensor data</translation>
    </message>
    <message>
        <source>Pied</source>
        <translation>Foot</translation>
    </message>
    <message>
        <source>Energie (V²/Hz)</source>
        <translation>Energy (V²/Hz)</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Charge du pied</source>
        <translation>Load of the foot</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>PD</source>
        <translation>RF</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Classeur (*.xlsx)</source>
        <translation>Workbook (*.xlsx)</translation>
    </message>
</context>
</TS>
